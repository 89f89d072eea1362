/*
 * Checks the kind of Python arguments before they are read, turning a misfit into a TypeError that
 * names the argument and the type given.
 */
#include "bindings/python_values.h"

#include "ordered_runs/available_processors.h"

namespace py = pybind11;

namespace radiata::bindings {

[[noreturn]] void wrongType(const std::string& place, const std::string& what, py::handle value) {
  throw py::type_error(place + what + " is needed, not " +
                       std::string(py::str(py::type::handle_of(value).attr("__name__"))));
}

py::object mappingType() { return py::module_::import("collections.abc").attr("Mapping"); }

bool isMapping(py::handle value, const py::object& mapping) {
  return py::isinstance(value, mapping);
}

py::iterator collectionOf(py::handle values, const std::string& what) {
  const std::string needed = what + ": an iterable of " + what;
  // Tested before iterating, since a dict would iterate as its keys and each key be taken for a
  // row.
  if (isMapping(values, mappingType())) {
    throw py::type_error(needed + " is needed, not one mapping: put it in a list");
  }
  if (PyUnicode_Check(values.ptr()) || PyBytes_Check(values.ptr())) {
    throw py::type_error(needed + " is needed, not a text (a file's path? read the file first)");
  }
  PyObject* iterator = PyObject_GetIter(values.ptr());
  if (!iterator) {
    // Only the TypeError of a value that cannot be iterated is reworded; an error of another type
    // raised by its own __iter__ reaches the caller unchanged.
    if (!PyErr_ExceptionMatches(PyExc_TypeError)) throw py::error_already_set();
    PyErr_Clear();
    wrongType(what + ": ", "an iterable of " + what, values);
  }
  return py::reinterpret_steal<py::iterator>(iterator);
}

unsigned jobsOf(py::handle jobs) {
  if (jobs.is_none()) return availableProcessors();
  // True is an int to Python and would pass as 1 job; 4.0 has no __index__ and is refused too.
  if (PyBool_Check(jobs.ptr()) || !PyIndex_Check(jobs.ptr())) wrongType("jobs: ", "an int", jobs);
  const py::object whole = py::reinterpret_steal<py::object>(PyNumber_Index(jobs.ptr()));
  if (!whole) throw py::error_already_set();
  int overflow = 0;
  // An int too large for long long sets overflow instead of raising, so 2**70 gets the same
  // ValueError as 0 or 1025.
  const long long n = PyLong_AsLongLongAndOverflow(whole.ptr(), &overflow);
  if (overflow != 0 || n < 1 || n > 1024) throw py::value_error("jobs: must be from 1 to 1024");
  return static_cast<unsigned>(n);
}

}  // namespace radiata::bindings
