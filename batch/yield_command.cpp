#include "batch/yield_command.h"

#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "batch/gnuplot.h"
#include "batch/input_file.h"
#include "batch/output_file.h"
#include "batch/plot.h"
#include "batch/progress_line.h"
#include "batch/regime_file.h"
#include "batch/stand_grid.h"
#include "batch/stand_list.h"
#include "batch/yield_run.h"
#include "model/coefficients.h"
#include "yield_table/grow_stand.h"

namespace radiata {

namespace {

// The request's stands, every one checked here, and given again one at a time during the run:
// a stand list's read again from its file, a grid's made again from its index. The stand list's
// rows left out go to `skipped`.
StandSource standsOf(const YieldRequest& request, std::vector<BadRecord>& skipped) {
  if (!request.standsFile.empty()) {
    CheckedStandList list =
        checkStandList(request.standsFile, {request.standsSeparator, request.skipBadStands});
    skipped = list.skipped;
    const std::size_t count = list.standCount;
    const auto stands = std::make_shared<StandListStands>(std::move(list));
    return {count, [stands] { return stands->next(); }};
  }
  StandGrid grid = standGrid(request.siteIndexes, request.stockings);
  const std::size_t count = standCount(grid);
  for (std::size_t i = 0; i < count; ++i) checkStand(gridStand(grid, i));
  return {count,
          [grid = std::move(grid), i = std::size_t{0}]() mutable { return gridStand(grid, i++); }};
}

PlotFormat plotFormatFor(const std::filesystem::path& plotFile) {
  const std::optional<PlotFormat> format = plotFormatOf(plotFile);
  if (!format) throw InputError(plotFile.string() + ": a plot's file name ends in .svg or .png");
  return *format;
}

// The plot drawn from its data into its output file, which is then put in place.
void drawPlot(TemporaryFile& data, YieldPlot& yieldPlot, OutputFile& plot) {
  const PlotFormat format = plotFormatFor(plot.target());
  try {
    yieldPlot.finish();
    data.close(plot.target());
    runGnuplot(yieldPlot.script(format, data.path(), plot.writtenPath()));
    const std::filesystem::path& drawn = plot.writtenPath();
    if (std::filesystem::is_regular_file(drawn) && std::filesystem::file_size(drawn) == 0) {
      throw std::runtime_error("gnuplot wrote nothing");
    }
  } catch (const std::exception& e) {
    throw std::runtime_error(plot.target().string() + ": no plot drawn: " + e.what());
  }
  plot.commit();
}

// "160 runs completed, 2 stopped; 3 stands skipped", the stands only when bad rows are skipped.
std::string closingLineOf(std::size_t completed, std::size_t stopped, std::size_t skipped,
                          bool skipping) {
  std::string line = std::to_string(completed) + (completed == 1 ? " run" : " runs") +
                     " completed, " + std::to_string(stopped) + " stopped";
  if (skipping) {
    line += "; " + std::to_string(skipped) + (skipped == 1 ? " stand" : " stands") + " skipped";
  }
  return line;
}

int runChecked(const YieldRequest& request, std::ostream& out, std::ostream& err) {
  const bool plotted = !request.plotFile.empty();
  if (plotted) plotFormatFor(request.plotFile);  // a name of another format is bad input
  std::vector<BadRecord> skipped;
  const StandSource stands = standsOf(request, skipped);
  std::vector<std::string> warnings;
  const std::vector<Regime> regimes =
      readRegimeFile(readInputFile(request.regimesFile), request.regimesFile,
                     [&](const std::string& warning) { warnings.push_back(warning); });

  // All input is good, but for the rows left out: from here on the outputs are written, under
  // temporary names.
  for (const BadRecord& row : skipped) err << programName << ": " << row.what() << '\n';
  for (const std::string& warning : warnings) err << programName << ": " << warning << '\n';
  std::optional<OutputFile> yieldFile;
  std::optional<OutputFile> summaryFile;
  std::optional<OutputFile> plotFile;
  std::optional<TemporaryFile> plotData;
  std::optional<YieldPlot> yieldPlot;
  if (!request.yieldFile.empty()) yieldFile.emplace(request.yieldFile);
  if (!request.summaryFile.empty()) summaryFile.emplace(request.summaryFile);
  if (plotted) {
    plotFile.emplace(request.plotFile);
    plotData.emplace(std::filesystem::temp_directory_path(), "radiata-yield-plot.dat");
    std::vector<std::string> regimeNames;
    for (const Regime& regime : regimes) regimeNames.push_back(regime.name);
    yieldPlot.emplace(plotData->stream(), stands.count, std::move(regimeNames));
  }
  const RunSinks sinks{yieldFile ? yieldFile->stream() : out,
                       summaryFile ? &summaryFile->stream() : nullptr,
                       yieldPlot ? &*yieldPlot : nullptr};

  const std::string yieldName = yieldFile ? yieldFile->target().string() : "standard output";
  const CoefficientSet coefficients = loadCoefficients();
  const std::size_t runs = stands.count * regimes.size();
  std::size_t stopped = 0;
  {
    ProgressLine progress(err, showsProgress(runs));
    stopped = runYieldTable(
        coefficients, stands, regimes, request.jobs, sinks, [&](const WrittenRun& run) {
          // An output that can no longer be written ends the run now rather than at the end.
          if (!sinks.yield) throw std::runtime_error(yieldName + ": cannot write");
          if (summaryFile && !summaryFile->stream()) {
            throw std::runtime_error(summaryFile->target().string() + ": cannot write");
          }
          if (!run.summary.ok) {
            progress.clear();
            err << programName << ": " << stoppedRunMessage(run.stand, run.regime, run.summary)
                << '\n';
          }
          progress.show(run.done, run.total);
        });
  }

  if (!yieldFile) {
    out.flush();
    if (!out) throw std::runtime_error(yieldName + ": cannot write");
  }
  if (yieldFile) yieldFile->commit();
  if (summaryFile) summaryFile->commit();
  if (plotFile) drawPlot(*plotData, *yieldPlot, *plotFile);
  if (request.closingLine) {
    err << programName << ": "
        << closingLineOf(runs - stopped, stopped, skipped.size(), request.skipBadStands) << '\n';
  }
  if (stopped != 0) return exit_status::runsStopped;
  return skipped.empty() ? exit_status::ok : exit_status::standsSkipped;
}

}  // namespace

int runYieldRequest(const YieldRequest& request, std::ostream& out, std::ostream& err) {
  try {
    return runChecked(request, out, err);
  } catch (const std::exception& e) {
    err << programName << ": " << e.what() << '\n';
    return exit_status::failed;
  }
}

}  // namespace radiata
