#include "batch/yield_command.h"

#include <unistd.h>

#include <cerrno>
#include <exception>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "batch/broken_pipe.h"
#include "batch/descriptor_stream.h"
#include "batch/gnuplot.h"
#include "batch/input_file.h"
#include "batch/leftovers.h"
#include "batch/output_file.h"
#include "batch/output_lock.h"
#include "batch/plot.h"
#include "batch/plot_image.h"
#include "batch/progress_line.h"
#include "batch/stand_grid.h"
#include "batch/stand_list.h"
#include "batch/yield_run.h"
#include "model/coefficients.h"
#include "ordered_runs/available_processors.h"
#include "regime_file/regime_file.h"
#include "yield_table/grow_stand.h"
#include "yield_table/input_error.h"

namespace radiata {

namespace {

// Runs `step`, a step of the run that may need much memory (a long stand list, many regimes, the
// stands growing), so that running out of memory is reported with what the run was doing.
template <typename Step>
auto whileDoing(const std::string& doing, Step&& step) -> decltype(step()) {
  try {
    return step();
  } catch (const std::bad_alloc&) {
    throw std::runtime_error("out of memory while " + doing);
  }
}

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

// Whether an output's name is `-`, standard output.
bool isStandardOutput(const std::string& file) { return file == "-"; }

// Refuses, before anything is read or written, outputs that would replace an input or each other
// (a second rename into one place would leave only the last), and two outputs on standard output.
void checkOutputsOf(const YieldRequest& request) {
  const auto inputNamed = [](const char* what, const std::string& file) {
    return isStandardInput(file)
               ? NamedFile{std::string(what) + " on standard input", {}, STDIN_FILENO}
               : NamedFile{std::string(what) + " " + file, file};
  };
  std::vector<NamedFile> inputs;
  if (!request.standsFile.empty()) {
    inputs.push_back(inputNamed("the stand list", request.standsFile));
  }
  inputs.push_back(inputNamed("the regime file", request.regimesFile));
  if (isStandardInput(request.standsFile) && isStandardInput(request.regimesFile)) {
    throw InputError("the stand list and the regime file cannot both be standard input");
  }

  const bool yieldToOut = request.yieldFile.empty() || isStandardOutput(request.yieldFile);
  if (yieldToOut && isStandardOutput(request.summaryFile)) {
    throw InputError("--summary - is standard output, where the yield table goes too");
  }
  std::vector<NamedFile> outputs;
  const auto addOutput = [&](const std::string& option, const std::string& file) {
    if (isStandardOutput(file)) {
      outputs.push_back({"standard output", {}, STDOUT_FILENO});
    } else if (!file.empty()) {
      outputs.push_back({option + " " + file, file});
    }
  };
  addOutput("-o", yieldToOut ? "-" : request.yieldFile);
  addOutput("--summary", request.summaryFile);
  addOutput("--plot", request.plotFile);
  checkOutputsApart(inputs, outputs);
}

// The plot drawn from its data into its output file, to be put in place with the others: gnuplot
// writes the image to its standard output, and this program writes it to the file, so that a
// write that fails (a full disk) is found, and checks that gnuplot wrote the image whole.
void drawPlot(TemporaryFile& data, YieldPlot& yieldPlot, OutputFile& plot) {
  const PlotFormat format = plotFormatFor(plot.target());
  try {
    yieldPlot.finish();
    data.close(data.path());  // a full temporary folder is the data's fault, not the plot's
    ImageEnd end;
    runGnuplot(yieldPlot.script(format, data.path(), {}), [&](std::string_view piece) {
      plot.write(piece);
      addToImage(end, piece);
    });
    if (end.size == 0) throw std::runtime_error("gnuplot wrote nothing");
    if (!isWholeImage(format, end)) throw std::runtime_error("gnuplot wrote part of the image");
  } catch (const OutputError&) {
    throw;  // the output's own path and reason
  } catch (const std::exception& e) {
    throw std::runtime_error(plot.target().string() + ": no plot drawn: " + e.what());
  }
}

// "NAME: cannot write", with the reason the stream's descriptor gave when it writes to one.
std::string cannotWrite(const std::string& name, const std::ostream& stream) {
  const int reason = writeFailureOf(stream);
  return name + ": cannot write" +
         (reason != 0 ? ": " + std::generic_category().message(reason) : std::string());
}

// Puts the outputs given in place one after the other, under the lock that makes another run's
// outputs go in before or after them, never between (batch/output_lock.h), and under the hold on
// the leftovers, so that a stop by signal comes before the first or after the last.
void commitTogether(std::initializer_list<OutputFile*> outputs) {
  std::vector<std::filesystem::path> replaced;
  for (const OutputFile* output : outputs) {
    if (output && output->replaced()) replaced.push_back(*output->replaced());
  }
  const OutputLock lock(replaced);
  const Leftovers together;
  for (OutputFile* output : outputs) {
    if (output) output->commit();
  }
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
  checkOutputsOf(request);
  std::vector<BadRecord> skipped;
  const StandSource stands =
      whileDoing(request.standsFile.empty() ? "making the grid's stands"
                                            : "reading the stand list " + request.standsFile,
                 [&] { return standsOf(request, skipped); });
  std::vector<std::string> warnings;
  const std::vector<Regime> regimes =
      whileDoing("reading the regime file " + request.regimesFile, [&] {
        return readRegimeFile(readInputFile(request.regimesFile), request.regimesFile,
                              [&](const std::string& warning) { warnings.push_back(warning); });
      });

  // All input is good, but for the rows left out: from here on the outputs are written, under
  // temporary names.
  for (const BadRecord& row : skipped) err << programName << ": " << row.what() << '\n';
  for (const std::string& warning : warnings) err << programName << ": " << warning << '\n';
  std::optional<OutputFile> yieldFile;
  std::optional<OutputFile> summaryFile;
  std::optional<OutputFile> plotFile;
  std::optional<TemporaryFile> plotData;
  std::optional<YieldPlot> yieldPlot;
  if (!request.yieldFile.empty() && !isStandardOutput(request.yieldFile)) {
    yieldFile.emplace(request.yieldFile);
  }
  const bool summaryToOut = isStandardOutput(request.summaryFile);
  if (!request.summaryFile.empty() && !summaryToOut) summaryFile.emplace(request.summaryFile);
  if (plotted) {
    plotFile.emplace(request.plotFile);
    plotData.emplace(std::filesystem::temp_directory_path(), "radiata-yield-plot.dat");
    std::vector<std::string> regimeNames;
    for (const Regime& regime : regimes) regimeNames.push_back(regime.name);
    yieldPlot.emplace(plotData->stream(), stands.count, std::move(regimeNames));
  }
  const RunSinks sinks{yieldFile ? yieldFile->stream() : out,
                       summaryFile ? &summaryFile->stream() : (summaryToOut ? &out : nullptr),
                       yieldPlot ? &*yieldPlot : nullptr};

  const std::string yieldName = yieldFile ? yieldFile->target().string() : "standard output";
  const std::string summaryName = summaryFile ? summaryFile->target().string() : "standard output";
  const CoefficientSet coefficients = loadCoefficients();
  const std::size_t runs = stands.count * regimes.size();
  // More threads than processors grow no faster, and each holds its batches ahead of the writer.
  const unsigned processors = availableProcessors();
  const unsigned jobs = std::min(request.jobs, processors);
  if (jobs < request.jobs) {
    err << programName << ": --jobs " << request.jobs << " is more than the " << processors
        << (processors == 1 ? " processor this run may use: 1 is used\n"
                            : " processors this run may use: all are used\n");
  }
  std::size_t stopped = 0;
  {
    const bool tableOnTerminal = ((!yieldFile || summaryToOut) && ::isatty(STDOUT_FILENO) == 1) ||
                                 (yieldFile && yieldFile->isTerminal()) ||
                                 (summaryFile && summaryFile->isTerminal());
    ProgressLine progress(err, showsProgress(runs, tableOnTerminal));
    stopped = whileDoing("growing the stands", [&] {
      return runYieldTable(coefficients, stands, regimes, jobs, sinks, [&](const WrittenRun& run) {
        // An output that can no longer be written ends the run now rather than at the end.
        if (yieldFile) yieldFile->check();
        if (summaryFile) summaryFile->check();
        if (!sinks.yield) throw std::runtime_error(cannotWrite(yieldName, sinks.yield));
        if (sinks.summary && !*sinks.summary) {
          throw std::runtime_error(cannotWrite(summaryName, *sinks.summary));
        }
        if (!run.summary.ok) {
          progress.clear();
          err << programName << ": " << stoppedRunMessage(run.stand, run.regime, run.summary)
              << '\n';
        }
        progress.show(run.done, run.total);
      });
    });
  }

  if (!yieldFile || summaryToOut) {
    out.flush();
    if (!out) throw std::runtime_error(cannotWrite(yieldFile ? summaryName : yieldName, out));
  }
  // Every output is finished, the plot drawn, before any is put in place: a failure anywhere
  // before leaves every earlier output as it was, and each temporary file is removed as its
  // output goes.
  if (yieldFile) yieldFile->finish();
  if (summaryFile) summaryFile->finish();
  if (plotFile) {
    drawPlot(*plotData, *yieldPlot, *plotFile);
    plotFile->finish();
  }
  commitTogether({yieldFile ? &*yieldFile : nullptr, summaryFile ? &*summaryFile : nullptr,
                  plotFile ? &*plotFile : nullptr});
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
  } catch (const std::bad_alloc&) {
    err << programName << ": out of memory\n";  // outside the steps whileDoing names
    return exit_status::failed;
  } catch (const std::exception& e) {
    // Standard output's reader gone: every temporary file is removed by now, and the run ends as
    // a filter does (batch/broken_pipe.h).
    if (request.endByBrokenPipe && writeFailureOf(out) == EPIPE) endByBrokenPipe();
    err << programName << ": " << e.what() << '\n';
    return exit_status::failed;
  }
}

}  // namespace radiata
