// radiata-yield: yield tables for many stands and regimes at once, from a stand list or a grid of
// site indexes and stockings, as CSV files and a plot.
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <iostream>
#include <new>
#include <string>

#include "batch/broken_pipe.h"
#include "batch/column_list.h"
#include "batch/descriptor_stream.h"
#include "batch/leftovers.h"
#include "batch/standard_descriptors.h"
#include "batch/yield_command.h"
#include "ordered_runs/available_processors.h"

namespace {

// A file's name may not be empty: an empty one is most often a shell variable left unset, and is
// no file to read or write.
const CLI::Validator fileName(
    [](const std::string& name) { return name.empty() ? "the file name is empty" : ""; }, "");

// The options every command that grows stands shares: where its output goes and how many threads
// grow the stands.
void addOutputOptions(CLI::App& command, radiata::YieldRequest& request) {
  command
      .add_option("-o,--output", request.yieldFile,
                  "The yield table (default, or -: standard output)")
      ->type_name("YIELD.csv")
      ->check(fileName);
  command
      .add_option("--summary", request.summaryFile,
                  "One summary row per stand and regime (-: standard output)")
      ->type_name("SUMMARY.csv")
      ->check(fileName);
  command
      .add_option("--plot", request.plotFile,
                  "Volume and MAI against age, drawn by gnuplot (.svg or .png)")
      ->type_name("PLOT.svg|PLOT.png")
      ->check(fileName);
  command.add_option("--jobs", request.jobs, "Threads growing stands (the output is the same)")
      ->type_name("N")
      ->check(CLI::Range(1u, 1024u))
      ->capture_default_str();
  command.add_option("REGIMES.toml", request.regimesFile, "The regimes, one [[regime]] table each")
      ->required()
      ->check(fileName);
}

}  // namespace

namespace {

int runCommandLine(int argc, char** argv) {
  radiata::YieldRequest request;
  request.jobs = radiata::availableProcessors();

  CLI::App app{"Yield tables of radiata pine stands: every stand grown under every regime.",
               radiata::programName};
  // CLI11's messages too begin with the program's name, as every other message does, on one line.
  app.failure_message([](const CLI::App*, const CLI::Error& e) {
    return std::string(radiata::programName) + ": " + e.what() +
           " (run with --help for more information)\n";
  });
  app.set_version_flag("--version", std::string(radiata::programName) + " " RADIATA_VERSION);
  app.require_subcommand(1);

  CLI::App* run = app.add_subcommand("run", "Grow the stands of a stand list under each regime");
  run->add_option(
         "STANDS.csv", request.standsFile,
         "The stands: stand_id, site_index_m, age_yr, top_height_m, stocking_sph, ba_m2_ha "
         "(-: standard input)")
      ->required()
      ->check(fileName);
  std::string delimiter;
  run->add_option("--delimiter", delimiter,
                  "The stand list's separator (default: the one its header shows)")
      ->type_name(",|;|tab")
      ->check(CLI::Validator(
          [](const std::string& value) {
            return value == "," || value == ";" || value == "tab"
                       ? std::string()
                       : "give , or ; or tab, not \"" + value + "\"";
          },
          ""));
  run->add_flag("--skip-bad-stands", request.skipBadStands,
                "Leave out each stand row that cannot be grown, reporting it, and grow the rest "
                "(exit status 2)");
  addOutputOptions(*run, request);

  CLI::App* grid = app.add_subcommand(
      "grid", "Grow a stand for each site index and stocking from a top height of 7 m");
  grid->add_option("--site-index", request.siteIndexes, "Site indexes FROM to TO by STEP (m)")
      ->type_name("FROM:TO:STEP")
      ->required();
  grid->add_option("--stocking", request.stockings, "Stockings, comma-separated (stems/ha)")
      ->type_name("LIST")
      ->required();
  addOutputOptions(*grid, request);

  CLI::App* columns =
      app.add_subcommand("columns", "List the output columns with their units and meanings");

  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // CLI11 prints the message; only --help and --version end successfully, and a command line
    // that cannot be used is bad input like any other.
    return app.exit(e) == 0 ? radiata::exit_status::ok : radiata::exit_status::failed;
  }

  if (columns->parsed()) {
    std::cout << radiata::columnList() << std::flush;
    if (std::cout) return radiata::exit_status::ok;
    std::cerr << radiata::programName << ": standard output: cannot write\n";
    return radiata::exit_status::failed;
  }
  if (!delimiter.empty()) request.standsSeparator = delimiter == "tab" ? '\t' : delimiter[0];
  // The closing count is for someone watching, or for a run that may leave stands out.
  request.closingLine = request.skipBadStands || ::isatty(STDERR_FILENO) == 1;
  // From here a stop by SIGINT, SIGTERM or SIGHUP, or standard output's reader gone, leaves no
  // temporary file behind.
  radiata::stopOnSignals();
  request.endByBrokenPipe = radiata::ignoreBrokenPipe();
  // Standard output through a buffer that checks every write and keeps the reason of one that
  // fails, for the message.
  radiata::DescriptorBuffer standardOutput(STDOUT_FILENO);
  std::ostream out(&standardOutput);
  return radiata::runYieldRequest(request, out, std::cerr);
}

}  // namespace

int main(int argc, char** argv) {
  radiata::openClosedStandardDescriptors();
  std::ios::sync_with_stdio(false);
  try {
    return runCommandLine(argc, argv);
  } catch (const std::bad_alloc&) {
    // Running out of memory during the run is reported with what the run was doing; here, before
    // or after it, there is nothing more to say.
    std::cerr << radiata::programName << ": out of memory\n";
    return radiata::exit_status::failed;
  }
}
