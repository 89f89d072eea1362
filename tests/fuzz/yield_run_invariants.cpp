#include "tests/fuzz/yield_run_invariants.h"

#include <algorithm>
#include <cstddef>
#include <fstream>
#include <iterator>
#include <sstream>
#include <vector>

#include "batch/csv_records.h"
#include "batch/stand_list.h"
#include "batch/yield_command.h"
#include "regime_file/regime_file.h"
#include "text_encoding/quoted_text.h"
#include "yield_csv/yield_csv.h"
#include "yield_table/input_error.h"

namespace radiata::fuzz {

namespace {

// Good input beyond these is not run: a run grows a stand a year at a time, so that the work of an
// input is its runs times its years.
constexpr std::size_t mostRuns = 4;
constexpr float latestAge = 60.0f;

// What an output file holds before the run; an error must leave it so.
constexpr std::string_view before = "a file from before the run\n";

// The input read as the program reads it: its stands and regimes, or the message of the first
// fault, the stand list's before the regime file's.
struct ReadInput {
  std::vector<StandEntry> stands;
  std::vector<Regime> regimes;
  std::string warnings;  // the regime file's, each a line of standard error
  std::optional<std::string> fault;
};

ReadInput readInput(std::string_view standList, std::string_view regimeFile,
                    const std::string& standsName, const std::string& regimesName) {
  ReadInput input;
  try {
    std::istringstream in{std::string(standList)};
    StandListReader reader(in, standsName);
    while (std::optional<StandEntry> stand = reader.next()) input.stands.push_back(*stand);
    input.regimes = readRegimeFile(regimeFile, regimesName, [&](const std::string& warning) {
      input.warnings += std::string(programName) + ": " + warning + "\n";
    });
  } catch (const InputError& e) {
    input.fault = e.what();
  }
  return input;
}

bool tooLongToRun(const ReadInput& input) {
  if (input.stands.size() * input.regimes.size() > mostRuns) return true;
  return std::any_of(input.stands.begin(), input.stands.end(),
                     [](const StandEntry& s) { return s.age > latestAge; }) ||
         std::any_of(input.regimes.begin(), input.regimes.end(),
                     [](const Regime& r) { return r.endAge > latestAge; });
}

void writeFile(const std::filesystem::path& path, std::string_view text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The records of a CSV file the run wrote after its header, read from the file's start as a
// program that loads it would (a byte order mark only at the very start); nothing when they
// cannot be read back.
std::optional<std::vector<CsvRecord>> rowsOf(const std::string& text) {
  std::istringstream in(text);
  CsvRecordReader reader(in, "written.csv");
  std::vector<CsvRecord> records;
  try {
    while (std::optional<CsvRecord> record = reader.next()) records.push_back(std::move(*record));
  } catch (const InputError&) {
    return std::nullopt;
  }
  if (records.empty()) return std::nullopt;
  records.erase(records.begin());
  return records;
}

std::string inQuotes(std::string_view text) { return "\"" + std::string(text) + "\""; }

// The rules for a run of good input, from what it wrote.
std::optional<std::string> brokenResult(const ReadInput& input, int status, const std::string& err,
                                        const std::string& yield, const std::string& summary) {
  const std::size_t runs = input.stands.size() * input.regimes.size();
  const auto standOf = [&](std::size_t run) -> const StandEntry& {
    return input.stands[run / input.regimes.size()];
  };
  const auto regimeOf = [&](std::size_t run) -> const Regime& {
    return input.regimes[run % input.regimes.size()];
  };

  if (!summary.starts_with(summaryHeader())) return "the summary does not start with its header";
  const auto summaryRows = rowsOf(summary);
  if (!summaryRows) return "the summary cannot be read back as CSV";
  if (summaryRows->size() != runs) {
    return std::to_string(summaryRows->size()) + " summary rows for " + std::to_string(runs) +
           " runs";
  }
  std::string stoppedLines;
  for (std::size_t run = 0; run < runs; ++run) {
    const CsvRecord& row = (*summaryRows)[run];
    if (row.fields.size() != summaryColumns().size()) {
      return "summary row " + std::to_string(run + 1) + " has " +
             std::to_string(row.fields.size()) + " fields";
    }
    if (row.fields[0] != standOf(run).id || row.fields[1] != regimeOf(run).name) {
      return "summary row " + std::to_string(run + 1) + " is for stand " + inQuotes(row.fields[0]) +
             " and regime " + inQuotes(row.fields[1]) + ", not " + inQuotes(standOf(run).id) +
             " and " + inQuotes(regimeOf(run).name);
    }
    if (row.fields[2] != "ok") {
      // The stand and regime as messages quote them: control characters escaped, cut when long.
      stoppedLines += std::string(programName) + ": stand " + quotedText(row.fields[0]) +
                      ", regime " + quotedText(row.fields[1]) + ": " + row.fields[2] + "\n";
    }
  }
  const int expectedStatus = stoppedLines.empty() ? exit_status::ok : exit_status::runsStopped;
  if (status != expectedStatus) {
    return "status " + std::to_string(status) + " where the summary asks for " +
           std::to_string(expectedStatus);
  }
  if (err != input.warnings + stoppedLines) {
    return "standard error holds " + inQuotes(err) + " where the warnings and stopped runs are " +
           inQuotes(input.warnings + stoppedLines);
  }

  if (!yield.starts_with(yieldHeader())) return "the yield table does not start with its header";
  const auto yieldRows = rowsOf(yield);
  if (!yieldRows) return "the yield table cannot be read back as CSV";
  // The runs with rows (the summary gives their end age), in order; runs one after the other with
  // the same stand and regime names cannot be told apart by their rows, and count as one.
  struct RowRuns {
    std::size_t lastRun;  // the last of them, whose end age the rows end at
  };
  std::vector<RowRuns> withRows;
  for (std::size_t run = 0; run < runs; ++run) {
    if ((*summaryRows)[run].fields[3].empty()) continue;
    const auto sameNames = [&](std::size_t other) {
      return standOf(run).id == standOf(other).id && regimeOf(run).name == regimeOf(other).name;
    };
    if (!withRows.empty() && sameNames(withRows.back().lastRun)) {
      withRows.back().lastRun = run;
    } else {
      withRows.push_back({run});
    }
  }
  // The rows, taken in stretches of the same names: each stretch is the next of those runs, starts
  // as a run starts and ends at its end age.
  std::size_t next = 0;  // of withRows
  for (std::size_t first = 0; first < yieldRows->size();) {
    const CsvRecord& row = (*yieldRows)[first];
    const std::string where = "the yield row on line " + std::to_string(row.line);
    std::size_t last = first;
    for (std::size_t k = first; k < yieldRows->size(); ++k) {
      const CsvRecord& other = (*yieldRows)[k];
      if (other.fields.size() != yieldColumns().size()) {
        return "the yield row on line " + std::to_string(other.line) + " has " +
               std::to_string(other.fields.size()) + " fields";
      }
      if (other.fields[0] != row.fields[0] || other.fields[1] != row.fields[1]) break;
      last = k;
    }
    if (next == withRows.size()) return where + " belongs to no run with rows after the last";
    const std::size_t run = withRows[next++].lastRun;
    if (row.fields[0] != standOf(run).id || row.fields[1] != regimeOf(run).name) {
      return where + " is for stand " + inQuotes(row.fields[0]) + " and regime " +
             inQuotes(row.fields[1]) + ", where the next run with rows is " +
             inQuotes(standOf(run).id) + " and " + inQuotes(regimeOf(run).name);
    }
    if (row.fields[3] != "start" && row.fields[3] != "before") {
      return where + " starts its run as a " + inQuotes(row.fields[3]) + " row";
    }
    const std::string& lastAge = (*yieldRows)[last].fields[2];
    if (lastAge != (*summaryRows)[run].fields[3]) {
      return "run " + std::to_string(run + 1) + " ends at age " + lastAge +
             " where its summary says " + inQuotes((*summaryRows)[run].fields[3]);
    }
    first = last + 1;
  }
  if (next != withRows.size()) {
    return "run " + std::to_string(withRows[next].lastRun + 1) +
           " has an end age in its summary but no rows";
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> brokenYieldRunRule(std::string_view input,
                                              const std::filesystem::path& directory) {
  const std::size_t marker = input.find(yieldRunMarker);
  const std::string_view standList = input.substr(0, marker);
  const std::string_view regimeFile = marker == std::string_view::npos
                                          ? std::string_view{}
                                          : input.substr(marker + yieldRunMarker.size());

  YieldRequest request;
  request.standsFile = (directory / "stands.csv").string();
  request.regimesFile = (directory / "regimes.toml").string();
  request.yieldFile = (directory / "yield.csv").string();
  request.summaryFile = (directory / "summary.csv").string();
  request.jobs = 1;  // the same inputs reach the same code on every run

  const ReadInput read = readInput(standList, regimeFile, request.standsFile, request.regimesFile);
  if (!read.fault && tooLongToRun(read)) return std::nullopt;

  writeFile(request.standsFile, standList);
  writeFile(request.regimesFile, regimeFile);
  writeFile(request.yieldFile, before);
  writeFile(request.summaryFile, before);
  std::ostringstream out, err;
  const int status = runYieldRequest(request, out, err);

  if (!out.str().empty()) return "the run wrote to standard output: " + inQuotes(out.str());
  std::size_t files = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(directory)) {
    ++files;
  }
  // The two inputs and the two outputs, and nothing the run wrote on its way.
  if (files != 4) return std::to_string(files) + " files where the run's four should be";
  const std::string yield = readFile(request.yieldFile);
  const std::string summary = readFile(request.summaryFile);
  if (read.fault) {
    const std::string message = std::string(programName) + ": " + *read.fault + "\n";
    if (status != exit_status::failed) {
      return "bad input (" + *read.fault + ") ended with status " + std::to_string(status);
    }
    if (err.str() != message) {
      return "standard error holds " + inQuotes(err.str()) + " where it should hold " +
             inQuotes(message);
    }
    if (yield != before || summary != before) return "bad input changed an output file";
    return std::nullopt;
  }
  if (status == exit_status::failed) return "good input failed: " + inQuotes(err.str());
  return brokenResult(read, status, err.str(), yield, summary);
}

}  // namespace radiata::fuzz
