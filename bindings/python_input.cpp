/*
 * Reads the stands, regimes, thinning values and thread counts passed from Python into the C++
 * types the yield code works on. A stand's number is first written as the text of a list cell, so
 * that 12.3 and "12.3" take one path through standValueOf; a regime becomes a tree of FieldTable
 * and FieldValue that regimeOf interprets. The place of each value is built up on the way down for
 * use in messages. An InputError from the yield code is caught here and raised anew as ValueError,
 * while a value of the wrong type raises TypeError.
 */
#include "bindings/python_input.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <string_view>
#include <thread>

#include "yield_fields/regime_fields.h"
#include "yield_fields/stand_fields.h"
#include "yield_table/grow_stand.h"
#include "yield_table/input_error.h"

namespace py = pybind11;

namespace radiata::bindings {

namespace {

// `place` must bring its own separator, as nothing is put between it and `what`: a list given for
// jobs reads "jobs: an int is needed, not list".
[[noreturn]] void wrongType(const std::string& place, const std::string& what, py::handle value) {
  throw py::type_error(place + what + " is needed, not " +
                       std::string(py::str(py::type::handle_of(value).attr("__name__"))));
}

// The abstract class lets other mapping types pass as well as dict, provided they derive from it
// or are registered with it.
py::object mappingType() { return py::module_::import("collections.abc").attr("Mapping"); }

bool isMapping(py::handle value, const py::object& mapping) {
  return py::isinstance(value, mapping);
}

// The value of `key` in the mapping; none when it has no such key.
std::optional<py::object> valueAt(py::handle mapping, const char* key) {
  // An exact dict is searched without raising an exception for a missing key. A subclass takes the
  // slower way below, where its own __getitem__ or __missing__ decides.
  if (PyDict_CheckExact(mapping.ptr())) {
    PyObject* value = PyDict_GetItemString(mapping.ptr(), key);
    if (!value) return std::nullopt;
    // The dict lends this reference, so it is borrowed, which counts it anew; stealing it would
    // release the dict's own.
    return py::reinterpret_borrow<py::object>(value);
  }
  try {
    // The lookup runs when the accessor is converted to an object for the return, which is still
    // inside the try.
    return mapping[key];
  } catch (py::error_already_set& e) {
    if (!e.matches(PyExc_KeyError)) throw;
    return std::nullopt;
  }
}

// The shortest decimal of a double: the text a stand list would hold for it.
std::string decimalOf(double value) {
  // Even a long double such as -2.2250738585072014e-308 takes 24 characters. to_chars writes no
  // terminating zero, so the end comes from result.ptr.
  char text[32];
  const auto result = std::to_chars(text, text + sizeof text, value);
  return std::string(text, result.ptr);
}

// The text of a stand's number as a cell of a stand list would hold it; none for a value not given.
std::optional<std::string> cellOf(py::handle value, std::string_view key,
                                  const std::string& place) {
  if (value.is_none()) return std::nullopt;
  // Python's bool is a subclass of int and would pass the integer test below, True reading as 1.
  if (PyBool_Check(value.ptr()))
    wrongType(place + std::string(key) + ": ", "a number or text", value);
  if (PyUnicode_Check(value.ptr())) return std::string(py::str(value));
  // Integers, and objects with __index__ such as NumPy's integers, keep all their digits this way;
  // going through a double would round some above 2^53.
  if (PyLong_Check(value.ptr()) || (!PyFloat_Check(value.ptr()) && PyIndex_Check(value.ptr()))) {
    return std::string(py::str(py::reinterpret_steal<py::object>(PyNumber_Index(value.ptr()))));
  }
  if (PyFloat_Check(value.ptr()) || py::hasattr(value, "__float__")) {
    const double number = py::cast<double>(py::float_(py::reinterpret_borrow<py::object>(value)));
    if (std::isnan(number)) return std::nullopt;
    // An infinity is not filtered out here: it goes on as the text "inf" for standValueOf to
    // judge.
    return decimalOf(number);
  }
  wrongType(place + std::string(key) + ": ", "a number or text", value);
}

// Looks up only the keys it knows, the id first and then the numbers in the order of
// standNumberFields(), so the first fault in that order is the one reported. checkStand runs last,
// on the filled stand.
StandEntry standAt(py::handle mapping, const std::string& place, bool idRequired) {
  StandEntry stand;
  try {
    const std::optional<py::object> id = valueAt(mapping, std::string(standIdField).c_str());
    std::string idText;
    // A NaN id, like None, counts as absent. Any other value goes through str(), so the integer 12
    // becomes "12".
    if (id && !id->is_none() &&
        !(PyFloat_Check(id->ptr()) && std::isnan(PyFloat_AsDouble(id->ptr())))) {
      idText = py::str(*id);
    }
    // When an id is required, an empty text still goes to standIdOf, which then judges it;
    // otherwise stand.id keeps its default.
    if (idRequired || !idText.empty()) stand.id = standIdOf(idText);
    for (const StandNumberField& field : standNumberFields()) {
      const std::optional<py::object> value = valueAt(mapping, std::string(field.name).c_str());
      if (!value) continue;
      const std::optional<std::string> cell = cellOf(*value, field.name, place);
      if (!cell) continue;
      // field.value is a pointer to a member of StandEntry, so one loop serves all the number
      // fields. Without a number the member keeps its default.
      if (const std::optional<Single> number = standValueOf(field, *cell)) {
        stand.*field.value = *number;
      }
    }
    checkStand(stand);
  } catch (const InputError& e) {
    // The place is added here to messages that lack it; the TypeErrors of cellOf already carry
    // theirs and pass this handler by.
    throw py::value_error(place + e.what());
  }
  return stand;
}

// Python's own text of a key: a text as it is, anything else as str() gives it.
std::string keyText(py::handle key) { return py::str(key); }

// Declared ahead because a table holds values and a value can hold tables.
FieldTable tableOf(py::handle mapping, const std::string& path, const py::object& mappingClass);

// A value that fits no kind is not refused here: it is returned with the default kind, and the
// reader of the field decides.
FieldValue fieldValueOf(py::handle value, const std::string& path, const py::object& mappingClass) {
  FieldValue v;
  v.place = path + ": ";
  PyObject* p = value.ptr();
  if (PyBool_Check(p)) return v;  // a truth value is no number
  if (PyUnicode_Check(p)) {
    v.kind = FieldValue::Kind::text;
    v.text = py::str(value);
  } else if (PyLong_Check(p) || (!PyFloat_Check(p) && PyIndex_Check(p))) {
    const py::object whole = py::reinterpret_steal<py::object>(PyNumber_Index(p));
    if (!whole) throw py::error_already_set();
    int overflow = 0;
    // 2**63 - 1 still fits and stays an integer; 2**63 sets overflow to 1 and becomes positive
    // infinity.
    const long long integer = PyLong_AsLongLongAndOverflow(whole.ptr(), &overflow);
    if (overflow == 0) {
      v.kind = FieldValue::Kind::integer;
      v.integer = integer;
    } else {
      v.kind = FieldValue::Kind::real;
      v.real = overflow > 0 ? HUGE_VAL : -HUGE_VAL;  // beyond any single-precision value
    }
  } else if (PyFloat_Check(p) || py::hasattr(value, "__float__")) {
    v.kind = FieldValue::Kind::real;
    v.real = py::cast<double>(py::float_(py::reinterpret_borrow<py::object>(value)));
  } else if (PyList_Check(p) || PyTuple_Check(p)) {
    const py::sequence items = py::reinterpret_borrow<py::sequence>(value);
    // The items are all checked before the kind is set, so a mixed list such as [{}, 3] is not
    // half read. An empty list passes and gives zero tables.
    for (const py::handle item : items) {
      if (!isMapping(item, mappingClass)) return v;  // a list, but not of tables
    }
    v.kind = FieldValue::Kind::tables;
    std::size_t k = 0;
    for (const py::handle item : items) {
      // Paths grow with the nesting, as in regimes[0]["thinning"][1].
      v.tables.push_back(tableOf(item, path + "[" + std::to_string(k++) + "]", mappingClass));
    }
  }
  return v;
}

FieldTable tableOf(py::handle mapping, const std::string& path, const py::object& mappingClass) {
  FieldTable table;
  table.place = path + ": ";
  const py::object items = mapping.attr("items")();
  for (const py::handle item : py::iter(items)) {
    const py::tuple pair = py::reinterpret_borrow<py::tuple>(item);
    const std::string key = keyText(pair[0]);
    table.fields.push_back(
        {key, table.place, fieldValueOf(pair[1], path + "[\"" + key + "\"]", mappingClass)});
  }
  return table;
}

}  // namespace

std::vector<StandEntry> standsOf(py::handle stands) {
  const py::object mappingClass = mappingType();
  std::vector<StandEntry> entries;
  std::size_t i = 0;
  for (const py::handle stand : py::iter(stands)) {
    const std::string place = "stands[" + std::to_string(i++) + "]: ";
    if (!isMapping(stand, mappingClass)) wrongType(place, "a mapping", stand);
    entries.push_back(standAt(stand, place, true));
  }
  return entries;
}

StandEntry standOfMapping(py::handle mapping, const std::string& place) {
  return standAt(mapping, place, false);
}

std::vector<Regime> regimesOf(py::handle regimes) {
  const py::object mappingClass = mappingType();
  std::vector<Regime> result;
  std::size_t i = 0;
  for (const py::handle regime : py::iter(regimes)) {
    const std::string path = "regimes[" + std::to_string(i++) + "]";
    if (!isMapping(regime, mappingClass)) wrongType(path + ": ", "a mapping", regime);
    try {
      result.push_back(regimeOf(tableOf(regime, path, mappingClass)));
    } catch (const InputError& e) {
      // Unlike a stand's message, this one gets no prefix, because the tables and values handed to
      // regimeOf carry their places.
      throw py::value_error(e.what());
    }
  }
  return result;
}

Single thinningValueOf(py::handle value, const char* key) {
  if (value.is_none()) return 0.0f;
  FieldValue v = fieldValueOf(value, key, mappingType());
  v.place.clear();
  try {
    return regimeNumberOf(v, key);
  } catch (const InputError& e) {
    throw py::value_error(e.what());
  }
}

unsigned jobsOf(py::handle jobs) {
  // hardware_concurrency() may return 0 when the number is not known, hence the floor of 1.
  if (jobs.is_none()) return std::max(std::thread::hardware_concurrency(), 1u);
  // bool has __index__ too and is refused by name; 4.0 has none and is refused even though it is
  // whole.
  if (PyBool_Check(jobs.ptr()) || !PyIndex_Check(jobs.ptr())) wrongType("jobs: ", "an int", jobs);
  const py::object whole = py::reinterpret_steal<py::object>(PyNumber_Index(jobs.ptr()));
  if (!whole) throw py::error_already_set();
  int overflow = 0;
  const long long n = PyLong_AsLongLongAndOverflow(whole.ptr(), &overflow);
  // The range also makes the cast to unsigned below lossless.
  if (overflow != 0 || n < 1 || n > 1024) throw py::value_error("jobs: must be from 1 to 1024");
  return static_cast<unsigned>(n);
}

}  // namespace radiata::bindings
