#include "bindings/python_stands.h"

#include <pybind11/numpy.h>

#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <span>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "bindings/python_values.h"
#include "text_encoding/quoted_text.h"
#include "yield_fields/stand_fields.h"
#include "yield_table/grow_stand.h"
#include "yield_table/input_error.h"

namespace py = pybind11;

namespace radiata::bindings {

namespace {

// ---- What pandas and numpy define, looked at only once the program has loaded them: a DataFrame,
// pandas' NA or a numpy value can be given only then, and this module must not load them itself.

// The attribute `name` of the module `module` when the program has loaded that module, else none.
py::object loadedAttribute(const char* module, const char* name) {
  PyObject* loaded = PyDict_GetItemString(PyImport_GetModuleDict(), module);
  if (!loaded) return {};
  PyObject* attribute = PyObject_GetAttrString(loaded, name);
  if (!attribute) PyErr_Clear();
  return py::reinterpret_steal<py::object>(attribute);
}

// A type or a mark of pandas or numpy, found the first time it is asked for after its module was
// loaded (a stream of stands may load it on the way).
class LoadedName {
 public:
  LoadedName(const char* module, const char* name) : module_(module), name_(name) {}

  // Whether `value` is the mark itself (pandas' NA).
  bool is(py::handle value) const {
    const py::handle object = get();
    return object && value.ptr() == object.ptr();
  }
  // Whether `value` is of the type.
  bool isInstance(py::handle value) const {
    const py::handle type = get();
    return type && py::isinstance(value, type);
  }

 private:
  py::handle get() const {
    if (!object_) object_ = loadedAttribute(module_, name_);
    return object_;
  }

  const char* module_;
  const char* name_;
  mutable py::object object_;
};

// What stands may hold of pandas and numpy.
struct LoadedTypes {
  LoadedName dataFrame{"pandas", "DataFrame"};
  LoadedName series{"pandas", "Series"};
  LoadedName na{"pandas", "NA"};
  LoadedName numpyScalar{"numpy", "generic"};
  LoadedName numpyNumber{"numpy", "number"};
  LoadedName numpyTimeSpan{"numpy", "timedelta64"};
  LoadedName numpyFloating{"numpy", "floating"};
};

// ---- A value of a stand's field, as the text of a stand list's cell.

// A text's own characters.
std::string textOf(py::handle text) {
  Py_ssize_t size = 0;
  const char* utf8 = PyUnicode_AsUTF8AndSize(text.ptr(), &size);
  if (!utf8) throw py::error_already_set();
  return std::string(utf8, static_cast<std::size_t>(size));
}

// The cell of a number that is not whole: none for a NaN, as pandas gives an empty cell.
std::optional<std::string> realCellOf(double value) {
  if (std::isnan(value)) return std::nullopt;
  return cellOfNumber(value);
}

// The digits of a whole number.
template <class Whole>
std::string digitsOf(Whole value) {
  char text[24];
  const auto result = std::to_chars(text, text + sizeof text, value);
  return std::string(text, result.ptr);
}

// Whether a value is a float that is NaN: a Python float, or a numpy float of any size.
bool isNan(py::handle value, const LoadedTypes& types) {
  if (PyFloat_Check(value.ptr())) return std::isnan(PyFloat_AS_DOUBLE(value.ptr()));
  if (!types.numpyFloating.isInstance(value)) return false;
  const double number = PyFloat_AsDouble(value.ptr());
  if (number == -1.0 && PyErr_Occurred()) throw py::error_already_set();
  return std::isnan(number);
}

// The cell of a stand's id: none for a value not given (None, NaN, pandas' NA), else its text as
// str() gives it. Bytes are refused: str() would give their repr ("b'north'") for the id.
std::optional<std::string> idCellOf(py::handle value, const std::string& place,
                                    const LoadedTypes& types) {
  if (PyUnicode_Check(value.ptr())) return textOf(value);
  if (value.is_none() || types.na.is(value) || isNan(value, types)) return std::nullopt;
  if (PyBytes_Check(value.ptr()) || PyByteArray_Check(value.ptr())) {
    wrongType(place + "stand_id: ", "a text (bytes decoded) or a number", value);
  }
  return std::string(py::str(value));
}

[[noreturn]] void notANumber(const std::string& place, std::string_view field, py::handle value) {
  wrongType(place + std::string(field) + ": ", "a number or text", value);
}

// The cell of a stand's number as a stand list would hold it: none for a value not given (None,
// NaN, pandas' NA), a text as it is, a whole number in its digits, any other number as the
// shortest decimal that reads back as it. Raises TypeError, naming the field at `place`, for a
// value of another kind.
std::optional<std::string> numberCellOf(py::handle value, std::string_view field,
                                        const std::string& place, const LoadedTypes& types) {
  PyObject* p = value.ptr();
  if (p == Py_None) return std::nullopt;
  if (PyUnicode_Check(p)) return textOf(value);
  if (PyFloat_Check(p)) return realCellOf(PyFloat_AS_DOUBLE(p));  // numpy's float64 too
  if (PyLong_CheckExact(p)) return std::string(py::str(value));
  // A truth value is no number, though Python lets it pass for one; nor is any numpy value but
  // numpy's numbers, of which a span of time is none (numpy lets a truth value, a date or a span
  // of time pass for a whole number).
  if (PyBool_Check(p)) notANumber(place, field, value);
  if (types.numpyScalar.isInstance(value) &&
      (!types.numpyNumber.isInstance(value) || types.numpyTimeSpan.isInstance(value))) {
    notANumber(place, field, value);
  }
  if (types.na.is(value)) return std::nullopt;
  if (PyLong_Check(p) || PyIndex_Check(p)) {  // numpy's whole numbers
    const py::object whole = py::reinterpret_steal<py::object>(PyNumber_Index(p));
    if (!whole) throw py::error_already_set();
    return std::string(py::str(whole));
  }
  if (PyObject_HasAttrString(p, "__float__")) {  // numpy's other floats, a Decimal
    const double number = PyFloat_AsDouble(p);
    if (number == -1.0 && PyErr_Occurred()) {
      if (!PyErr_ExceptionMatches(PyExc_TypeError) && !PyErr_ExceptionMatches(PyExc_ValueError)) {
        throw py::error_already_set();
      }
      PyErr_Clear();  // a value that claims to be a number but cannot be one
      notANumber(place, field, value);
    }
    return realCellOf(number);
  }
  notANumber(place, field, value);
}

// ---- The names of a stand's fields, as keys of a row or columns of a DataFrame.

// The fields a stand is read from, in the order they are read: the id, then the numbers.
constexpr std::size_t standFieldCount = 6;

std::array<std::string_view, standFieldCount> standFieldNamesInOrder() {
  std::array<std::string_view, standFieldCount> names{standIdField};
  const std::span<const StandNumberField> numbers = standNumberFields();
  for (std::size_t k = 0; k < numbers.size(); ++k) names[k + 1] = numbers[k].name;
  return names;
}

const std::array<std::string_view, standFieldCount>& standFieldNames() {
  static const std::array<std::string_view, standFieldCount> names = standFieldNamesInOrder();
  return names;
}

// The cell of field k of standFieldNames, read from a value as a stand list's cell.
std::optional<std::string> cellOf(py::handle value, std::size_t k, const std::string& place,
                                  const LoadedTypes& types) {
  if (k == 0) return idCellOf(value, place, types);
  return numberCellOf(value, standFieldNames()[k], place, types);
}

// The name a key or a column's label gives: a text as it is, anything else as str() gives it.
std::string nameOf(py::handle key) {
  return PyUnicode_Check(key.ptr()) ? textOf(key) : std::string(py::str(key));
}

// The names a row's keys or a DataFrame's columns give, each put with the field it names or with
// those that name none.
struct FieldNames {
  std::array<std::optional<std::string>, standFieldCount> fields;
  std::vector<std::string> unknown;

  // Puts `name` with the field it names, returning that field's place in standFieldNames, or with
  // the unknown names. Raises ValueError when another name has named its field: `stands[3]: keys
  // "Stocking_SPH" and "stocking_sph" both name stocking_sph` (`what` is "keys" or "columns").
  std::optional<std::size_t> add(std::string name, const std::string& place, const char* what) {
    for (std::size_t k = 0; k < standFieldCount; ++k) {
      if (!namesField(name, standFieldNames()[k])) continue;
      if (fields[k]) {
        throw py::value_error(place + what + " " + quotedText(*fields[k]) + " and " +
                              quotedText(name) + " both name " + std::string(standFieldNames()[k]));
      }
      fields[k] = std::move(name);
      return k;
    }
    unknown.push_back(std::move(name));
    return std::nullopt;
  }
};

// What ends the message of a stand that lacks a needed value: the keys or columns (`what`) that
// named no field, as one of them may be the needed one misspelt. Nothing when there are none.
std::string unknownNote(const std::vector<std::string>& unknown, const char* what) {
  if (unknown.empty()) return "";
  std::string note = std::string(" (unknown ") + what + ": ";
  for (std::size_t i = 0; i < unknown.size(); ++i) note += (i ? ", " : "") + unknown[i];
  return note + ")";
}

// ---- A stand of its cells.

// The stand of its fields' cells, read and checked as a stand list's row is: `cellAt(k)` gives the
// cell of field k of standFieldNames, none for a value not given. Without an id the stand is
// refused when `idRequired`. The messages of a stand that lacks a needed value end with the
// unknown names of its keys or columns (`what`).
template <class CellAt>
StandEntry standOfCells(CellAt&& cellAt, const std::string& place, bool idRequired,
                        const std::vector<std::string>& unknown, const char* what) {
  StandEntry stand;
  const std::optional<std::string> id = cellAt(0);
  if (id || idRequired) {
    try {
      stand.id = standIdOf(id.value_or(""));
    } catch (const InputError& e) {
      throw py::value_error(place + e.what() + (id ? "" : unknownNote(unknown, what)));
    }
  }
  const std::span<const StandNumberField> fields = standNumberFields();
  for (std::size_t k = 0; k < fields.size(); ++k) {
    const std::optional<std::string> cell = cellAt(k + 1);
    if (!cell) continue;
    try {
      if (const std::optional<Single> number = standValueOf(fields[k], *cell)) {
        stand.*fields[k].value = *number;
      }
    } catch (const InputError& e) {
      throw py::value_error(place + e.what());
    }
  }
  try {
    checkStand(stand);  // the message names the stand
  } catch (const InputError& e) {
    throw py::value_error(place + e.what() + unknownNote(unknown, what));
  }
  return stand;
}

// ---- A stand given as a row: a mapping, a pandas Series or a named tuple.

// How a row's keys and values are read.
enum class RowKind {
  dict,        // a dict, read by its own items
  namedTuple,  // a named tuple, as DataFrame.itertuples() gives: its _fields are its keys
  items,       // another mapping, or a pandas Series (its index the keys), read by items()
};

// The kind of a stand's row. Raises TypeError for a value that is no row, with a word of advice
// for the (index, Series) pairs of DataFrame.iterrows().
RowKind rowKindOf(py::handle row, const std::string& place, const py::object& mappingClass,
                  const LoadedTypes& types) {
  PyObject* p = row.ptr();
  if (PyDict_CheckExact(p)) return RowKind::dict;
  if (PyTuple_Check(p) && py::hasattr(row, "_fields")) return RowKind::namedTuple;
  if (isMapping(row, mappingClass) || types.series.isInstance(row)) return RowKind::items;
  if (PyTuple_Check(p) && PyTuple_GET_SIZE(p) == 2 &&
      types.series.isInstance(PyTuple_GET_ITEM(p, 1))) {
    throw py::type_error(
        place +
        "a mapping is needed, not an (index, Series) pair of DataFrame.iterrows(): "
        "pass the DataFrame itself as stands");
  }
  wrongType(place, "a mapping", row);
}

// Calls `each(key, value)` for each of a row's items, in order.
template <class Each>
void forEachItem(py::handle row, RowKind kind, const std::string& place, Each&& each) {
  switch (kind) {
    case RowKind::dict: {
      Py_ssize_t position = 0;
      PyObject* key = nullptr;
      PyObject* value = nullptr;
      while (PyDict_Next(row.ptr(), &position, &key, &value)) {
        // Held while `each` runs, which may run Python code (a key's str()).
        each(py::reinterpret_borrow<py::object>(key), py::reinterpret_borrow<py::object>(value));
      }
      return;
    }
    case RowKind::namedTuple: {
      const Py_ssize_t size = PyTuple_GET_SIZE(row.ptr());
      Py_ssize_t i = 0;
      for (const py::handle key : row.attr("_fields")) {
        if (i == size) break;
        each(key, PyTuple_GET_ITEM(row.ptr(), i++));
      }
      return;
    }
    case RowKind::items:
      for (const py::handle item : py::iter(row.attr("items")())) {
        if (!PyTuple_Check(item.ptr()) || PyTuple_GET_SIZE(item.ptr()) != 2) {
          wrongType(place, "a (key, value) pair of items()", item);
        }
        each(PyTuple_GET_ITEM(item.ptr(), 0), PyTuple_GET_ITEM(item.ptr(), 1));
      }
      return;
  }
}

// The stand of a row, read and checked as a stand list's row is. Its keys name the fields as a
// stand list's header does; the others are ignored but for messages.
StandEntry standOfRow(py::handle row, const std::string& place, bool idRequired,
                      const py::object& mappingClass, const LoadedTypes& types) {
  FieldNames names;
  std::array<py::object, standFieldCount> values;
  forEachItem(row, rowKindOf(row, place, mappingClass, types), place,
              [&](py::handle key, py::handle value) {
                if (const std::optional<std::size_t> k = names.add(nameOf(key), place, "keys")) {
                  values[*k] = py::reinterpret_borrow<py::object>(value);
                }
              });
  const auto cellAt = [&](std::size_t k) -> std::optional<std::string> {
    if (!values[k]) return std::nullopt;
    return cellOf(values[k], k, place, types);
  };
  return standOfCells(cellAt, place, idRequired, names.unknown, "keys");
}

// ---- Stands given as a DataFrame, read by its columns.

// A column of a DataFrame that names a field of a stand, as numpy gives it: floats and whole
// numbers of a number field read straight from its buffer, anything else (the objects pandas gives
// for a column with NA, or of texts; any stand id) one value at a time.
class FrameColumn {
 public:
  // The column of field k of standFieldNames, as the Series `column` holds it.
  FrameColumn(py::handle column, std::size_t k) : field_(k) {
    const py::array values = py::array::ensure(column.attr("to_numpy")());
    if (!values || values.ndim() != 1) unreadable();
    const char kind = values.dtype().kind();
    if (k != 0 && kind == 'f') {
      kind_ = Kind::reals;
      values_ = py::array_t<double, py::array::c_style | py::array::forcecast>::ensure(values);
    } else if (k != 0 && kind == 'i') {
      kind_ = Kind::wholes;
      values_ = py::array_t<long long, py::array::c_style | py::array::forcecast>::ensure(values);
    } else if (k != 0 && kind == 'u') {
      kind_ = Kind::naturals;
      values_ = py::array_t<unsigned long long, py::array::c_style | py::array::forcecast>::ensure(
          values);
    } else if (kind == 'O') {
      kind_ = Kind::objects;
      values_ = py::array::ensure(values, py::array::c_style);
    } else {
      kind_ = Kind::scalars;
      values_ = values;
    }
    if (!values_) unreadable();
  }

  // The cell of the stand of row `row`.
  std::optional<std::string> cellAt(std::size_t row, const std::string& place,
                                    const LoadedTypes& types) const {
    switch (kind_) {
      case Kind::reals:
        return realCellOf(static_cast<const double*>(values_.data())[row]);
      case Kind::wholes:
        return digitsOf(static_cast<const long long*>(values_.data())[row]);
      case Kind::naturals:
        return digitsOf(static_cast<const unsigned long long*>(values_.data())[row]);
      case Kind::objects: {
        PyObject* value = static_cast<PyObject* const*>(values_.data())[row];
        return cellOf(value ? value : Py_None, field_, place, types);
      }
      case Kind::scalars:
        break;
    }
    const py::object value = py::reinterpret_steal<py::object>(
        PySequence_GetItem(values_.ptr(), static_cast<Py_ssize_t>(row)));
    if (!value) throw py::error_already_set();
    return cellOf(value, field_, place, types);  // numpy's own scalar of the value
  }

 private:
  enum class Kind { reals, wholes, naturals, objects, scalars };

  [[noreturn]] void unreadable() const {
    throw py::type_error("stands: the column of " + std::string(standFieldNames()[field_]) +
                         " gives no values numpy can read");
  }

  std::size_t field_;
  Kind kind_ = Kind::scalars;
  py::array values_;
};

// Every row of a DataFrame's columns, as iloc gives a column by its place.
py::object allRows() {
  return py::reinterpret_steal<py::object>(PySlice_New(nullptr, nullptr, nullptr));
}

}  // namespace

class StandRows::Source {
 public:
  virtual ~Source() = default;
  virtual bool done() const = 0;
  // The next stand, read and checked, `place` naming it in messages.
  virtual StandEntry next(const std::string& place) = 0;
};

namespace {

// The stands of an iterable of rows, one row ahead of the stands taken so that the end is known.
class RowSource : public StandRows::Source {
 public:
  RowSource(py::handle rows, LoadedTypes types)
      : rows_(collectionOf(rows, "stands")), types_(std::move(types)) {
    advance();
  }

  bool done() const override { return !next_; }

  StandEntry next(const std::string& place) override {
    const py::object row = std::move(next_);
    StandEntry stand = standOfRow(row, place, true, mappingClass_, types_);
    advance();
    return stand;
  }

 private:
  void advance() {
    next_ = py::reinterpret_steal<py::object>(PyIter_Next(rows_.ptr()));
    if (!next_ && PyErr_Occurred()) throw py::error_already_set();
  }

  py::object rows_;  // the rows' iterator
  py::object next_;  // the next row; none after the last
  py::object mappingClass_ = mappingType();
  LoadedTypes types_;
};

// The stands of a DataFrame: the column of each field (none for a field no column names), the
// names of the other columns, and the next row. A level of the index with a name is read as a
// column where no column names its field, as reset_index() would make it: a frame indexed by
// stand_id gives its ids so.
class FrameSource : public StandRows::Source {
 public:
  FrameSource(py::handle frame, LoadedTypes types) : types_(std::move(types)) {
    FieldNames names;
    const py::object iloc = frame.attr("iloc");
    const py::object rows = allRows();
    std::size_t position = 0;
    for (const py::handle label : frame.attr("columns")) {
      if (const std::optional<std::size_t> k = names.add(nameOf(label), "stands: ", "columns")) {
        const py::object column = iloc[py::make_tuple(rows, position)];
        columns_[*k].emplace(column, *k);
      }
      ++position;
    }
    unknown_ = std::move(names.unknown);
    const py::object index = frame.attr("index");
    std::size_t level = 0;
    for (const py::handle label : index.attr("names")) {
      for (std::size_t k = 0; !label.is_none() && k < standFieldCount; ++k) {
        // A column of the same field is read before the index (set_index(..., drop=False)).
        if (!columns_[k] && namesField(nameOf(label), standFieldNames()[k])) {
          columns_[k].emplace(index.attr("get_level_values")(level), k);
        }
      }
      ++level;
    }
    rowCount_ = py::len(frame);
  }

  bool done() const override { return next_ == rowCount_; }

  StandEntry next(const std::string& place) override {
    const std::size_t row = next_++;
    const auto cellAt = [&](std::size_t k) -> std::optional<std::string> {
      if (!columns_[k]) return std::nullopt;
      return columns_[k]->cellAt(row, place, types_);
    };
    return standOfCells(cellAt, place, true, unknown_, "columns");
  }

 private:
  LoadedTypes types_;
  std::array<std::optional<FrameColumn>, standFieldCount> columns_;
  std::vector<std::string> unknown_;
  std::size_t rowCount_ = 0;
  std::size_t next_ = 0;
};

}  // namespace

StandRows::StandRows(py::handle stands) {
  LoadedTypes types;
  if (types.dataFrame.isInstance(stands)) {
    source_ = std::make_unique<FrameSource>(stands, std::move(types));
  } else if (types.series.isInstance(stands)) {
    // Iterating a Series gives its values: one stand's, or one column's.
    throw py::type_error(
        "stands: an iterable of stands is needed, not one Series: give a DataFrame or a list");
  } else {
    source_ = std::make_unique<RowSource>(stands, std::move(types));
  }
}

StandRows::StandRows(StandRows&&) noexcept = default;
StandRows& StandRows::operator=(StandRows&&) noexcept = default;
StandRows::~StandRows() = default;

std::vector<StandEntry> StandRows::take(std::size_t most) {
  std::vector<StandEntry> stands;
  // The place of each stand id among those taken, to find one given again: as in a stand list,
  // two stands of one id would give rows that cannot be told apart.
  std::unordered_map<std::string, std::size_t> idPlaces;
  try {
    while (stands.size() < most && !done()) {
      const std::string place = "stands[" + std::to_string(taken_) + "]";
      stands.push_back(source_->next(place + ": "));
      const auto [first, isNew] = idPlaces.try_emplace(stands.back().id, taken_);
      if (!isNew) {
        throw py::value_error(place + ": stand id " + quotedText(stands.back().id) +
                              " is given again (first at stands[" + std::to_string(first->second) +
                              "])");
      }
      ++taken_;
    }
  } catch (...) {
    source_.reset();  // a fault ends the reading, and lets go of the rows
    throw;
  }
  return stands;
}

bool StandRows::done() const { return !source_ || source_->done(); }

std::vector<StandEntry> standsOf(py::handle stands) {
  return StandRows(stands).take(std::numeric_limits<std::size_t>::max());
}

StandEntry standOfMapping(py::handle mapping, const std::string& place) {
  return standOfRow(mapping, place, false, mappingType(), LoadedTypes{});
}

}  // namespace radiata::bindings
