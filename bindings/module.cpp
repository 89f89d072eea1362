// The Python module `radiata`: yield tables of stands under management regimes, and stands grown
// and thinned one step at a time, from the same model and yield tables as radiata-yield.
#include <pybind11/eval.h>
#include <pybind11/pybind11.h>

#include <climits>
#include <string>
#include <vector>

#include "bindings/python_frames.h"
#include "bindings/python_regimes.h"
#include "bindings/python_rows.h"
#include "bindings/python_stands.h"
#include "bindings/python_values.h"
#include "model/run_of_years.h"
#include "stand_steps/stand_steps.h"
#include "yield_columns/grown_tables.h"
#include "yield_csv/yield_csv.h"
#include "yield_table/grow_stand.h"
#include "yield_table/input_error.h"

namespace py = pybind11;
using namespace radiata;
using namespace radiata::bindings;

namespace {

// The class of the model's range failures, defined in the module at its import; kept for the
// whole life of the process, past the module's, as the interpreter may drop it first.
py::object* modelRangeErrorClass = nullptr;

// Python source for the exception class, run in the module's dictionary at import. `__reduce__` is
// there for pickling: the base class keeps just the message in its args, so the default way of
// rebuilding the exception would call `__init__` without `error_number` and fail with a TypeError.
// The order of its tuple must stay the order of the parameters of `__init__`, and so must the call
// in raiseModelRangeError.
constexpr const char* modelRangeErrorSource = R"(
class ModelRangeError(ArithmeticError):
    """A projection left the range the model can compute (the interactive program's "Value out of
    range"), e.g. a stand grown back past the start of its height growth.

    error_number: the model's error number (5, 6 or 11).
    age_yr: the age (years) at which the stand stopped, or None when it stopped before it had one.
    stand_id, regime: the stand and the regime of the run, or None where there is none.
    """

    def __init__(self, message, error_number, age_yr=None, stand_id=None, regime=None):
        super().__init__(message)
        self.error_number = error_number
        self.age_yr = age_yr
        self.stand_id = stand_id
        self.regime = regime

    def __reduce__(self):
        return (type(self), (str(self), self.error_number, self.age_yr, self.stand_id, self.regime))
)";

// An empty text stands for "not given", so a stand whose id is empty reads as None in Python.
py::object textOrNone(const std::string& text) {
  return text.empty() ? py::object(py::none()) : py::object(py::str(text));
}

// Turns the model's failure into the Python exception and throws it as pybind11's own exception
// type. It needs the interpreter's lock, as it calls a Python class. The five arguments go by
// position and must match the class's `__init__`.
[[noreturn]] void raiseModelRangeError(const ModelRangeFailure& f) {
  const py::object error = (*modelRangeErrorClass)(f.message, f.errorNumber, floatOf(f.age),
                                                   textOrNone(f.standId), textOrNone(f.regime));
  // The error indicator must be set before the throw: error_already_set takes its exception from
  // the indicator when it is constructed.
  PyErr_SetObject(modelRangeErrorClass->ptr(), error.ptr());
  throw py::error_already_set();
}

// The runs of the stands under the regimes, grown with the interpreter's lock released.
struct TableInput {
  // Plain C++ values read from the Python objects beforehand, so the threads can work on them
  // while the interpreter's lock is released.
  std::vector<StandEntry> stands;
  std::vector<Regime> regimes;
  unsigned jobs;
};

// Reads the three Python arguments, which needs the interpreter's lock. `jobs` is converted in the
// initializer, then the stands, then the regimes, so with several faulty arguments the error for
// `jobs` comes first, and no stand has been read by then.
TableInput tableInputOf(py::handle stands, py::handle regimes, py::handle jobs) {
  TableInput input{{}, {}, jobsOf(jobs)};
  input.stands = standsOf(stands);
  input.regimes = regimesOf(regimes);
  return input;
}

// The interpreter has a signal to handle (Ctrl+C), and its handler raised: the runs stop.
struct Interrupted {};

// Called every tenth of a second or so while the runs grow: runs the interpreter's signal
// handlers, so that Ctrl+C raises KeyboardInterrupt during a long call.
void checkSignals() {
  // growTables calls this while `grow` has the lock released, and PyErr_CheckSignals may run
  // Python code, so the lock is taken back for the length of the check.
  const py::gil_scoped_acquire locked;
  // A nonzero result means that a handler raised, and its exception stays in this thread's error
  // indicator. Interrupted is an empty signal that unwinds the C++ code without carrying a Python
  // object through the part that runs unlocked; `grow` then picks the exception up from the
  // indicator.
  if (PyErr_CheckSignals() != 0) throw Interrupted{};
}

// The one way from Python input to grown runs for the table, frame, array and summary functions
// alike. `kept` says what to hold on to of each run: rows and stops for yield tables, summaries
// for the rest. Failures other than Interrupted pass through to the translator registered in the
// module.
GrownTables grow(const TableInput& input, KeptOfRuns kept) {
  try {
    // Declared inside the try block so that its destructor takes the lock back before a handler
    // below is entered or the result reaches the caller.
    const py::gil_scoped_release unlocked;
    return growTables(input.stands, input.regimes, input.jobs, kept, checkSignals);
  } catch (const Interrupted&) {
    // The constructor reads the Python error indicator, which needs the lock; `unlocked` has been
    // destroyed by now, so it is held again.
    throw py::error_already_set();  // the handler's exception, KeyboardInterrupt
  }
}

// What a yield table does with a run that stopped before its end age: raise an exception for it,
// or keep the rows it has.
enum class OnStop { raise, keep };

// The match is exact, case included: "Raise" is refused with a ValueError as any other text is.
OnStop onStopOf(const std::string& onStop) {
  if (onStop == "raise") return OnStop::raise;
  if (onStop == "keep") return OnStop::keep;
  throw py::value_error("on_stop: must be \"raise\" or \"keep\"");
}

// The yield table's runs, checked for a stop as `on_stop` asks.
GrownTables yieldRuns(const TableInput& input, const std::string& onStop) {
  // The text is turned into its value before the growing starts, so a wrong one costs no work.
  const OnStop stop = onStopOf(onStop);
  GrownTables tables = grow(input, KeptOfRuns::rowsAndStops);
  // The check comes after all the runs have been grown, so with "raise" the rows of the runs that
  // did finish are dropped along with the exception.
  if (stop == OnStop::raise) raiseFirstStop(tables, input.stands, input.regimes);
  return tables;
}

// The path shared by yieldTable, yieldFrame and yieldArrays: check `on_stop`, read the input, grow
// the runs, then build the Python result with the lock held again. They differ in the last step
// alone. `input` has to stay alive through that step, which is handed its stands and regimes
// beside the tables.
py::list yieldTable(py::object stands, py::object regimes, py::object jobs,
                    const std::string& onStop) {
  // The result is dropped on purpose: the call is there to refuse a wrong `on_stop` before the
  // input is read. With on_stop="kep" a generator given as `stands` is left untouched; yieldRuns
  // converts the text again for its own use.
  onStopOf(onStop);
  const TableInput input = tableInputOf(stands, regimes, jobs);
  return yieldRowsOf(yieldRuns(input, onStop), input.stands, input.regimes);
}

py::object yieldFrame(py::object stands, py::object regimes, py::object jobs,
                      const std::string& onStop) {
  // As in yieldTable, a wrong text is refused before `stands` is read.
  onStopOf(onStop);
  const TableInput input = tableInputOf(stands, regimes, jobs);
  GrownTables tables = yieldRuns(input, onStop);
  return yieldFrameOf(tables, input.stands, input.regimes);
}

py::dict yieldArrays(py::object stands, py::object regimes, py::object jobs,
                     const std::string& onStop) {
  // As in yieldTable, a wrong text is refused before `stands` is read.
  onStopOf(onStop);
  const TableInput input = tableInputOf(stands, regimes, jobs);
  GrownTables tables = yieldRuns(input, onStop);
  return yieldArraysOf(tables, input.stands, input.regimes);
}

// Takes no `on_stop`, as a stopped run is a row of the summary like the others, and asks `grow`
// for summaries alone, so raiseFirstStop has no part here.
py::list summaryTable(py::object stands, py::object regimes, py::object jobs) {
  const TableInput input = tableInputOf(stands, regimes, jobs);
  // The GrownTables returned by `grow` is a temporary that lives to the end of the full
  // expression, so its `summaries` stay valid while summaryRowsOf builds the list. Keeping a
  // reference to them past this statement would leave it dangling.
  return summaryRowsOf(grow(input, KeptOfRuns::summaries).summaries, input.stands, input.regimes);
}

py::object summaryFrame(py::object stands, py::object regimes, py::object jobs) {
  const TableInput input = tableInputOf(stands, regimes, jobs);
  return summaryFrameOf(grow(input, KeptOfRuns::summaries).summaries, input.stands, input.regimes);
}

py::dict summaryArrays(py::object stands, py::object regimes, py::object jobs) {
  const TableInput input = tableInputOf(stands, regimes, jobs);
  return summaryArraysOf(grow(input, KeptOfRuns::summaries).summaries, input.stands, input.regimes);
}

// The yield table a frame at a time: the stands read `chunkStands` at a time, each chunk's runs
// grown and handed back as a frame of their own, so that no more than a chunk is held.
class YieldFrames {
 public:
  // The regimes and `jobs` are converted here, once for all chunks, so their errors come at the
  // call of iter_yield_frames. The stands of `input_` start empty and are filled chunk by chunk in
  // `next`.
  YieldFrames(py::object stands, py::object regimes, std::size_t chunkStands, py::object jobs,
              OnStop onStop)
      : stands_(stands),
        input_{{}, regimesOf(regimes), jobsOf(jobs)},
        chunkStands_(chunkStands),
        onStop_(onStop) {}

  // One step of the iteration: take a chunk, grow it, check it for stops, and build its frame.
  // With 25,000 stands and chunks of 10,000, the first three calls give frames of 10,000, 10,000
  // and 5,000 stands, and the fourth ends the iteration.
  py::object next() {
    // Replaces the chunk before, whose stands are freed here; the regimes and `jobs` beside them
    // stay as they are.
    input_.stands = stands_.take(chunkStands_);
    // An empty chunk means that the stands have run out, and pybind11 turns this exception into
    // Python's StopIteration. An empty stand list therefore gives no frame at all, not one empty
    // frame.
    if (input_.stands.empty()) throw py::stop_iteration();
    GrownTables tables = grow(input_, KeptOfRuns::rowsAndStops);
    // By now the chunk has been taken from `stands_`, so a caller who catches the exception and
    // asks for the next frame gets the stands that follow, not this chunk again.
    if (onStop_ == OnStop::raise) raiseFirstStop(tables, input_.stands, input_.regimes);
    return yieldFrameOf(tables, input_.stands, input_.regimes);
  }

 private:
  // Holds the place reached in the caller's stands from one call of `next` to the following one.
  StandRows stands_;
  // `regimes` and `jobs` keep their values for the whole iteration; `stands` holds the current
  // chunk.
  TableInput input_;
  std::size_t chunkStands_;
  OnStop onStop_;
};

// Checks what can be checked without reading a stand, so that mistakes show at the call and not at
// the first frame. The stands themselves are first taken in YieldFrames::next.
YieldFrames iterYieldFrames(py::object stands, py::object regimes, py::object chunkStands,
                            py::object jobs, const std::string& onStop) {
  // Python's bool is a subclass of int and passes PyLong_Check, so without the first test
  // chunk_stands=True would be taken as chunks of one stand.
  if (PyBool_Check(chunkStands.ptr()) || !PyLong_Check(chunkStands.ptr())) {
    throw py::type_error("chunk_stands: an int is needed");
  }
  // A chunk beyond what a long long counts is all the stands in one, as any chunk above their
  // number is.
  int overflow = 0;
  // For a number out of range this returns -1 and sets `overflow` to its sign, with no Python
  // exception raised. A huge positive number is then set to LLONG_MAX, while a huge negative one
  // stays -1 and is refused by the test for less than 1.
  long long chunk = PyLong_AsLongLongAndOverflow(chunkStands.ptr(), &overflow);
  if (overflow > 0) chunk = LLONG_MAX;
  if (chunk < 1) {
    throw py::value_error("chunk_stands: must be at least 1");
  }
  // Imported here so that a missing pandas is reported at once, before the regimes are read or a
  // chunk is grown.
  importPandas();
  // onStopOf runs before the constructor's body of initializers, so a wrong `on_stop` is refused
  // before the regimes are converted. The cast loses no sign, as `chunk` is at least 1 here.
  return YieldFrames(stands, regimes, static_cast<std::size_t>(chunk), jobs, onStopOf(onStop));
}

// The names in the order of the columns, as a tuple, so that Python code cannot change the
// module's constants in place.
py::tuple columnNames(std::span<const ColumnInfo> columns) {
  py::tuple names(columns.size());
  for (std::size_t i = 0; i < columns.size(); ++i) names[i] = py::str(std::string(columns[i].name));
  return names;
}

// Puts the constructor's arguments into a mapping with the keys of a stand list and reads it with
// standOfMapping, so that conversions, missing values and error messages are worked out there and
// not a second time here. Arguments left out arrive as None and are passed on as such.
StandObject newStand(py::object siteIndex, py::object age, py::object topHeight,
                     py::object stocking, py::object basalArea, py::object standId) {
  py::dict fields;
  fields["stand_id"] = standId;
  fields["site_index_m"] = siteIndex;
  fields["age_yr"] = age;
  fields["top_height_m"] = topHeight;
  fields["stocking_sph"] = stocking;
  fields["ba_m2_ha"] = basalArea;
  return describeStand(standOfMapping(fields, ""));
}

}  // namespace

// The order matters at the start: the exception class must exist before `modelRangeErrorClass` can
// point to it, and that pointer must be set before a bound function can fail with a
// ModelRangeFailure, as raiseModelRangeError dereferences it unchecked.
PYBIND11_MODULE(radiata, m) {
  // Put together at run time, unlike the other docstrings, so that the ages it names follow
  // firstRunAge and lastRunAge. The opening signature followed by a line of `--` is the form from
  // which CPython takes `__text_signature__`, which help() and inspect.signature read; the
  // docstrings below use it too.
  static const std::string growDoc =
      "grow(self, /, years=1)\n--\n\n"
      "The stand `years` years (an int) later, or earlier for a negative number, as a yield\n"
      "table's rows have it. The age reached must lie from " +
      std::to_string(static_cast<int>(firstRunAge)) + " to " +
      std::to_string(static_cast<int>(lastRunAge)) +
      " (else ValueError). Raises\n"
      "ModelRangeError when the projection leaves the model's range, e.g. run back past the start "
      "of\nheight growth.";
  m.doc() = R"(Growth and yield of even-aged radiata pine plantation stands.

Every value is per hectare on a net stocked area basis, and each figure is the model's own
single-precision value, the same as radiata-yield writes and the interactive program rounds:
site index and top height in m (site index: the top height at age 20), ages in years, stocking in
stems/ha, basal area in m2/ha, mean diameter at breast height in cm, volumes in m3/ha, increments
in m3/ha/yr.

yield_table(stands, regimes) and summary(stands, regimes) grow every stand under every regime, as
radiata-yield does; Stand describes one stand, to be grown and thinned a step at a time.)";
  m.attr("__version__") = RADIATA_VERSION;
  // The setting lasts as long as this object, so it must stay alive to the end of the function to
  // cover all the definitions below.
  py::options options;
  // pybind11 would otherwise put its own signature line first, and the docstrings would no longer
  // begin with the signature that CPython looks for.
  options.disable_function_signatures();

  // With the module's own dictionary as the globals, the class statement makes ModelRangeError an
  // attribute of the module, where the next line finds it.
  py::exec(modelRangeErrorSource, m.attr("__dict__"));
  modelRangeErrorClass = new py::object(m.attr("ModelRangeError"));
  // Pickle finds a class by its module and name, so this must be the name under which the module
  // is imported; tracebacks show it as well.
  m.attr("ModelRangeError").attr("__module__") = "radiata";
  // pybind11 calls this with a C++ exception that left a bound function. The two types caught here
  // become Python exceptions; another type leaves the lambda again, and pybind11 passes it to the
  // translators registered earlier, its own among them.
  py::register_exception_translator([](std::exception_ptr failure) {
    try {
      if (failure) std::rethrow_exception(failure);
    } catch (const ModelRangeFailure& f) {
      // This throws error_already_set out of the translator. pybind11 hands the new exception on
      // to the next translator, and its built-in one restores the Python error from it.
      raiseModelRangeError(f);
    } catch (const InputError& e) {
      PyErr_SetString(PyExc_ValueError, e.what());
    }
  });

  // Built once at import from the column descriptions, so a column added there shows up here with
  // no change to this line.
  m.attr("YIELD_COLUMNS") = columnNames(yieldColumns());
  m.attr("SUMMARY_COLUMNS") = columnNames(summaryColumns());

  // `stands`, `regimes` and `jobs` are bound as plain objects and converted in tableInputOf, while
  // pybind11 converts `on_stop` to a string itself: on_stop=None is a TypeError before yieldTable
  // is entered. The arguments after kw_only must be given by name.
  m.def("yield_table", &yieldTable, py::arg("stands"), py::arg("regimes"), py::kw_only(),
        py::arg("jobs") = py::none(), py::arg("on_stop") = "raise",
        R"(yield_table(stands, regimes, *, jobs=None, on_stop='raise')
--

The yield table of every stand under every regime: a list of dicts, one a row, with the
columns of YIELD.csv (YIELD_COLUMNS), so that pandas.DataFrame(yield_table(...)) is the table.

stands: a pandas DataFrame with the columns of a stand list, read by its columns (a named index
  level too, where no column names its field), or an iterable of rows with its keys (mappings, the
  rows of DataFrame.itertuples(), or a DataFrame's rows as Series): stand_id (text), site_index_m
  (m), age_yr (years), top_height_m (m), stocking_sph (stems/ha) and ba_m2_ha (m2/ha). Names match
  as a stand list's header names do: the same letters in any case, blanks around them allowed; two
  naming one field are refused, and any other is ignored, though named in the message of a stand
  that lacks a needed value. A missing key, None, NaN, pandas' NA or a value of zero or less is not
  given; any two of site index, age and top height give the third; a site index alone starts the
  stand where its top height reaches 7 m, with the basal area estimated from the stocking; a
  fractional age is first moved to the nearest whole year. Numbers (numpy's included) are read as
  the decimals they print as, texts as a stand list's cells. A stand id given twice is refused.
regimes: an iterable of mappings with the keys of a regime file's [[regime]] table: name (text,
  each regime's its own),
  end_age_yr (years), direction ("forward", the default, or "back": run back in time, with no
  thinnings) and thinning, a list of mappings each with one trigger, age_yr (years) or
  top_height_m (m: the first table age that reaches it), the residual: stocking_sph (stems/ha),
  ba_m2_ha (m2/ha), both, or remove_ba_pct (percent of the basal area removed), and if_passed
  ("skip", the default, or "apply": done at the start when its time lies before it).
jobs: threads growing the runs (1 to 1024; None: the processors this process may use). The rows
  are the same for every value. The interpreter's lock is released while they grow, and Ctrl+C
  (SIGINT) raises KeyboardInterrupt within a fraction of a second, with every thread stopped.
on_stop: "raise" (the default) raises for the first run, in order, that stopped before its end
  age; "keep" keeps the rows before the stop, as radiata-yield does (summary() says why).

Each row: stand_id, regime, age_yr, row ("start", "grow", and at a thinning "before" and
"after"), top_height_m, stocking_sph, ba_m2_ha, mean_dbh_cm, volume_m3_ha, the removed_* values of
a thinning's "after" row (None elsewhere), total_production_m3_ha (standing volume plus all volume
removed), mai_m3_ha_yr (total production over age) and pai_m3_ha_yr (its change since the last
age, per year; None on the first) and caution ("" or where the row lies outside the model's
reliable range: dense, old, young, joined by ";"). Numbers are floats holding single-precision
values.

Raises ValueError with radiata-yield's message for input it cannot use, after the place in the
input (stands[6]: stocking_sph: "12o0" is not a number); TypeError for a value of the wrong kind;
ModelRangeError when a projection leaves the model's range.)");

  // Has no `on_stop` argument: passing one is a TypeError, and a stopped run is told by its
  // status.
  m.def("summary", &summaryTable, py::arg("stands"), py::arg("regimes"), py::kw_only(),
        py::arg("jobs") = py::none(),
        R"(summary(stands, regimes, *, jobs=None)
--

A row per stand and regime with the columns of SUMMARY.csv (SUMMARY_COLUMNS): stand_id,
regime, status ("ok", or what stopped the run, where and the stand's figures there: "error 5
(outside the model's range) in the year back at age 3: the stand at age 4: ..."), end_age_yr
(years, the last row's age), volume_m3_ha, total_production_m3_ha and removed_volume_m3_ha (m3/ha,
at the last row; None when the run stopped before its first), max_mai_m3_ha_yr (m3/ha/yr, the
greatest mean annual increment) and max_mai_age_yr (years, its age), mai_culminated (True when MAI
fell after its maximum before the end: only then is that age the biological rotation age),
start_age_yr and start_top_height_m (the first row's), site_index_m, estimated (which of
site_index_m, age_yr and top_height_m were estimated, joined by ";"), thinnings_done (an int) and
notes (what the run met in words, joined by ";": a thinning passed, overdue, skipped or not
reached, the first age outside the model's reliable range).

stands, regimes and jobs as for yield_table. A run the model stopped does not raise: its status
says why. Raises ValueError and TypeError for input it cannot use, as yield_table does.)");

  m.def("yield_frame", &yieldFrame, py::arg("stands"), py::arg("regimes"), py::kw_only(),
        py::arg("jobs") = py::none(), py::arg("on_stop") = "raise",
        R"(yield_frame(stands, regimes, *, jobs=None, on_stop='raise')
--

The yield table of yield_table() as a pandas.DataFrame, built column by column: the
columns of YIELD.csv (YIELD_COLUMNS) in order; stand_id, regime, row and caution as
pandas.Categorical (the stands' ids and the regimes' names in input order, the four row kinds, the
eight joins of the cautions, "" among them); age_yr as int64; every figure a float64 holding the
single-precision value, NaN for an empty cell. Needs pandas (Debian: python3-pandas), imported
only here.

stands, regimes, jobs and on_stop as for yield_table.)");

  m.def("yield_arrays", &yieldArrays, py::arg("stands"), py::arg("regimes"), py::kw_only(),
        py::arg("jobs") = py::none(), py::arg("on_stop") = "raise",
        R"(yield_arrays(stands, regimes, *, jobs=None, on_stop='raise')
--

The columns of yield_frame() as a dict of NumPy arrays, for code without pandas:
YIELD_COLUMNS in order; stand_id, regime, row and caution arrays of texts (dtype object), age_yr
int64, every figure float64 (NaN for an empty cell). Needs NumPy (Debian: python3-numpy).

stands, regimes, jobs and on_stop as for yield_table.)");

  m.def("summary_frame", &summaryFrame, py::arg("stands"), py::arg("regimes"), py::kw_only(),
        py::arg("jobs") = py::none(),
        R"(summary_frame(stands, regimes, *, jobs=None)
--

The summary of summary() as a pandas.DataFrame: the columns of SUMMARY.csv
(SUMMARY_COLUMNS) in order; stand_id and regime as pandas.Categorical; status, estimated and notes
texts; mai_culminated bool; thinnings_done int64; every figure and age a float64 (NaN where the
run has none). Needs pandas (Debian: python3-pandas).

stands, regimes and jobs as for yield_table.)");

  m.def("summary_arrays", &summaryArrays, py::arg("stands"), py::arg("regimes"), py::kw_only(),
        py::arg("jobs") = py::none(),
        R"(summary_arrays(stands, regimes, *, jobs=None)
--

The columns of summary_frame() as a dict of NumPy arrays: stand_id, regime, status,
estimated and notes arrays of texts (dtype object), mai_culminated bool, thinnings_done int64,
every figure and age float64 (NaN where the run has none). Needs NumPy (Debian: python3-numpy).

stands, regimes and jobs as for yield_table.)");

  // No constructor is bound, so Python code gets these objects from iter_yield_frames alone.
  // `__iter__` returns the object itself, so the frames can be gone through once: a second loop
  // goes on where the first one left off.
  py::class_<YieldFrames>(m, "_YieldFrames",
                          "The frames of iter_yield_frames(), one a chunk of stands, in order.")
      .def("__iter__", [](py::object self) { return self; })
      .def("__next__", &YieldFrames::next);

  // `chunk_stands` is bound as an object and not as an integer, which leaves the checks of its
  // kind and range, and the wording of their errors, to iterYieldFrames.
  m.def("iter_yield_frames", &iterYieldFrames, py::arg("stands"), py::arg("regimes"), py::kw_only(),
        py::arg("chunk_stands") = 10'000, py::arg("jobs") = py::none(),
        py::arg("on_stop") = "raise",
        R"(iter_yield_frames(stands, regimes, *, chunk_stands=10000, jobs=None, on_stop='raise')
--

The yield table of yield_frame() a frame at a time: the stands taken chunk_stands (an int, at
least 1) at a time, in input order, each chunk's rows one pandas.DataFrame with the columns and
kinds of yield_frame(), so that memory stays flat however many stands there are. Each frame's
stand_id categories are its own stands' ids. The regimes are read and checked at the call, each
chunk of stands as its frame is made; with on_stop="raise", a stopped run raises at its chunk's
frame. Needs pandas (Debian: python3-pandas).

stands, regimes, jobs and on_stop as for yield_table.)");

  // The properties are read-only and `grow` and `thin` take the stand as const and return another,
  // so a Stand can be shared and several branches grown from it without one changing the other.
  py::class_<StandObject>(m, "Stand", R"(A stand, described once and then grown and thinned a step
at a time; each step gives a new Stand and leaves this one as it is. Its values are the model's
single-precision values, the same as a yield table's rows for the same stand.)")
      .def(
          py::init(&newStand), py::arg("site_index_m") = py::none(), py::arg("age_yr") = py::none(),
          py::arg("top_height_m") = py::none(), py::arg("stocking_sph") = py::none(),
          py::arg("ba_m2_ha") = py::none(), py::kw_only(), py::arg("stand_id") = py::none(),
          R"(__init__(self, /, site_index_m=None, age_yr=None, top_height_m=None, stocking_sph=None,
         ba_m2_ha=None, *, stand_id=None)
--

The stand completed from any two of site_index_m (m), age_yr (years) and
top_height_m (m), with stocking_sph (stems/ha) and ba_m2_ha (m2/ha), as a stand list's stand: the
third estimated (see estimates), a site index alone started where its top height reaches 7 m with
the basal area of its stocking there, a fractional age moved to the nearest whole year. None, NaN
or a value of zero or less is not given.

Raises ValueError for a stand that cannot be completed ("no stocking given"), TypeError for a value
of the wrong kind, and ModelRangeError when the model cannot describe or start it.)")
      .def_property_readonly(
          "stand_id", [](const StandObject& s) { return textOrNone(s.id); },
          "The stand's id (text), or None.")
      .def_property_readonly(
          "site_index_m", [](const StandObject& s) { return floatOf(s.current.stand.siteIndex); },
          "Site index (m): the top height at age 20.")
      .def_property_readonly(
          "age_yr", [](const StandObject& s) { return floatOf(s.current.stand.age); },
          "Age (years), a whole number.")
      .def_property_readonly(
          "top_height_m", [](const StandObject& s) { return floatOf(s.current.stand.topHeight); },
          "Top height (m).")
      .def_property_readonly(
          "stocking_sph", [](const StandObject& s) { return floatOf(s.current.stand.stocking); },
          "Stocking (stems/ha).")
      .def_property_readonly(
          "ba_m2_ha", [](const StandObject& s) { return floatOf(s.current.stand.basalArea); },
          "Basal area (m2/ha).")
      .def_property_readonly(
          "mean_dbh_cm", [](const StandObject& s) { return floatOf(s.meanDbh); },
          "Mean diameter at breast height (cm) of the tree of mean basal area.")
      .def_property_readonly(
          "volume_m3_ha", [](const StandObject& s) { return floatOf(s.volume); },
          "Standing volume (m3/ha).")
      .def_property_readonly(
          "estimates",
          [](const StandObject& s) {
            // A new dict at each access, so changing it in Python leaves the stand as it was.
            py::dict d;
            for (const auto& [key, value] : s.estimates) d[py::str(key)] = floatOf(value);
            return d;
          },
          R"(The values the model estimated when the stand was described, by key, as the
interactive program shows them: the missing one of site_index_m (m), age_yr (years) and
top_height_m (m), before a fractional age is moved to a whole year; for a site index alone the
age_yr at which the stand reaches 7 m, that top_height_m and its ba_m2_ha (m2/ha). Empty when all
three were given.)")
      .def_property_readonly(
          "removed",
          [](const StandObject& s) -> py::object {
            // Tells a stand that was not just thinned, which gives None, from one whose thinning
            // took out nothing, which still gives a dict.
            if (!s.removed) return py::none();
            const py::dict all = standDictOf(s);
            py::dict d;
            for (const char* key : {"removed_stocking_sph", "removed_ba_m2_ha",
                                    "removed_mean_dbh_cm", "removed_volume_m3_ha"}) {
              // The values are copied from standDictOf, so the two agree. The keys must be spelled
              // as they are there: a key it lacks raises KeyError here.
              d[key] = all[key];
            }
            return d;
          },
          R"(What the thinning that left this stand removed, the single-precision values of the
stand before less the residual stand: removed_stocking_sph (stems/ha), removed_ba_m2_ha (m2/ha),
removed_mean_dbh_cm (cm; None when no tree was removed) and removed_volume_m3_ha (m3/ha); rounded
as the interactive program's removal report rounds them (stems and m3 to the whole, m2 and cm to a
tenth), they are its figures. None for a stand not just thinned.)")
      .def(
          "grow",
          [](const StandObject& s, py::object years) {
            // As for `chunk_stands`, a bool would pass for an int: without the first test
            // grow(True) would grow the stand one year.
            if (PyBool_Check(years.ptr()) || !PyLong_Check(years.ptr())) {
              throw py::type_error("years: an int is needed");
            }
            // A number of years beyond a long long reaches no age a stand can have, as the
            // largest does not.
            int overflow = 0;
            long long n = PyLong_AsLongLongAndOverflow(years.ptr(), &overflow);
            // The call above returns -1 for a number out of range, so without this line
            // grow(2**70) would run the stand one year back. It is set to LLONG_MAX instead, and
            // -(2**70) to LLONG_MIN, and both are left for growStandBy to refuse.
            if (overflow != 0) n = overflow > 0 ? LLONG_MAX : LLONG_MIN;
            // Released after the last use of a Python object, as `n` and the stand are C++ values.
            // It is taken back when the lambda is left, by return or by exception, before pybind11
            // converts the new stand or translates a failure.
            const py::gil_scoped_release unlocked;
            return growStandBy(s, n);
          },
          py::arg("years") = 1, growDoc.c_str())
      .def(
          "thin",
          [](const StandObject& s, py::object stocking, py::object basalArea, py::object percent) {
            ThinningRule rule;
            rule.stocking = thinningValueOf(stocking, "stocking_sph");
            rule.basalArea = thinningValueOf(basalArea, "ba_m2_ha");
            // Zero percent is a value in its own right, whereas a stocking or basal area of zero
            // counts as not given. The number alone thus cannot say whether a percentage was
            // passed, and `byPercent` records it: None leaves the flag unset, remove_ba_pct=0 sets
            // it.
            if (!percent.is_none()) {
              rule.byPercent = true;
              rule.removeBasalAreaPercent = thinningValueOf(percent, "remove_ba_pct");
            }
            // The rule goes on with whatever was given, be it nothing, one value or a percentage
            // beside a residual; which combinations are refused is settled in the thinning and not
            // in this lambda.
            return thinStandTo(s, rule);
          },
          py::arg("stocking_sph") = py::none(), py::arg("ba_m2_ha") = py::none(),
          py::arg("remove_ba_pct") = py::none(),
          R"(thin(self, /, stocking_sph=None, ba_m2_ha=None, remove_ba_pct=None)
--

The stand thinned at its age to a residual stocking_sph (stems/ha), ba_m2_ha (m2/ha),
both, or after removing remove_ba_pct percent of the basal area (alone, from 0 to below 100); a
missing value of the two is derived as the interactive thinning derives it, and None or a value of
zero or less is not given. The new stand's `removed` says what was taken out.

Raises ValueError for no residual, a percentage out of range or given with another value, or a
residual above the stand; ModelRangeError when the model cannot thin it.)")
      .def("as_dict", &standDictOf,
           R"(as_dict(self, /)
--

The stand's values as a dict: stand_id, site_index_m (m), age_yr (years),
top_height_m (m), stocking_sph (stems/ha), ba_m2_ha (m2/ha), mean_dbh_cm (cm), volume_m3_ha
(m3/ha), and the removed_* values of `removed` (None when not just thinned).)")
      .def("__repr__", [](const StandObject& s) {
        const Stand& v = s.current.stand;
        std::string text = "Stand(";
        // The id goes through Python's repr, which adds the quotes and escapes those inside it, so
        // an id with a quote or a line break still reads as one string literal.
        if (!s.id.empty()) text += "stand_id=" + std::string(py::repr(py::str(s.id))) + ", ";
        // The figures are written from the single-precision values themselves, not from the
        // doubles that the properties return, so no digits of a widened float appear. Mean
        // diameter and volume are shown for reading, though the constructor does not take them.
        text += "site_index_m=" + shortestText(v.siteIndex) + ", age_yr=" + shortestText(v.age) +
                ", top_height_m=" + shortestText(v.topHeight) +
                ", stocking_sph=" + shortestText(v.stocking) +
                ", ba_m2_ha=" + shortestText(v.basalArea) +
                ", mean_dbh_cm=" + shortestText(s.meanDbh) +
                ", volume_m3_ha=" + shortestText(s.volume) + ")";
        return text;
      });
}
