#include "bindings/python_regimes.h"

#include <cmath>
#include <string>

#include "bindings/python_values.h"
#include "text_encoding/quoted_text.h"
#include "yield_fields/regime_fields.h"
#include "yield_table/input_error.h"

namespace py = pybind11;

namespace radiata::bindings {

namespace {

// Python's own text of a key: a text as it is, anything else as str() gives it.
std::string keyText(py::handle key) { return py::str(key); }

// How deep a regime's tables lie: the regime's own at 0, its thinnings' at 1. A list of tables any
// deeper is no value of a regime, and is not read further, so that a value nested without bound
// cannot exhaust the stack: it is a value of the wrong kind where it stands.
constexpr int deepestTable = 1;

FieldTable tableOf(py::handle mapping, const std::string& path, const py::object& mappingClass,
                   int depth);

FieldValue fieldValueOf(py::handle value, const std::string& path, const py::object& mappingClass,
                        int depth) {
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
  } else if ((PyList_Check(p) || PyTuple_Check(p)) && depth < deepestTable) {
    const py::sequence items = py::reinterpret_borrow<py::sequence>(value);
    for (const py::handle item : items) {
      if (!isMapping(item, mappingClass)) return v;  // a list, but not of tables
    }
    v.kind = FieldValue::Kind::tables;
    std::size_t k = 0;
    for (const py::handle item : items) {
      v.tables.push_back(
          tableOf(item, path + "[" + std::to_string(k++) + "]", mappingClass, depth + 1));
    }
  }
  return v;
}

FieldTable tableOf(py::handle mapping, const std::string& path, const py::object& mappingClass,
                   int depth) {
  FieldTable table;
  table.place = path + ": ";
  const py::object items = mapping.attr("items")();
  for (const py::handle item : py::iter(items)) {
    if (!PyTuple_Check(item.ptr()) || PyTuple_GET_SIZE(item.ptr()) != 2) {
      wrongType(table.place, "a (key, value) pair of items()", item);
    }
    const std::string key = keyText(PyTuple_GET_ITEM(item.ptr(), 0));
    table.fields.push_back({key, table.place,
                            fieldValueOf(PyTuple_GET_ITEM(item.ptr(), 1),
                                         path + "[\"" + key + "\"]", mappingClass, depth)});
  }
  return table;
}

}  // namespace

std::vector<Regime> regimesOf(py::handle regimes) {
  const py::object mappingClass = mappingType();
  std::vector<Regime> result;
  std::size_t i = 0;
  for (const py::handle regime : collectionOf(regimes, "regimes")) {
    const std::string path = "regimes[" + std::to_string(i++) + "]";
    if (!isMapping(regime, mappingClass)) wrongType(path + ": ", "a mapping", regime);
    try {
      result.push_back(regimeOf(tableOf(regime, path, mappingClass, 0)));
    } catch (const InputError& e) {
      throw py::value_error(e.what());
    }
    // As in a regime file, two regimes of one name would give rows that cannot be told apart.
    for (std::size_t first = 0; first + 1 < result.size(); ++first) {
      if (result[first].name == result.back().name) {
        throw py::value_error(path + ": regime " + quotedText(result.back().name) +
                              " is given again (first at regimes[" + std::to_string(first) + "])");
      }
    }
  }
  return result;
}

Single thinningValueOf(py::handle value, const char* key) {
  if (value.is_none()) return 0.0f;
  FieldValue v = fieldValueOf(value, key, mappingType(), deepestTable);
  v.place.clear();
  try {
    return regimeNumberOf(v, key);
  } catch (const InputError& e) {
    throw py::value_error(e.what());
  }
}

}  // namespace radiata::bindings
