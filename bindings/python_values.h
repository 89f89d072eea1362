// What the module's readers of Python values share: the TypeError of a value of the wrong kind, the
// test for a mapping, the iteration of a collection of stands or regimes, and the number of
// threads of `jobs=`. The interpreter's lock is held.
#pragma once

#include <pybind11/pybind11.h>

#include <string>

namespace radiata::bindings {

// TypeError: `place` then "`what` is needed, not <the value's type>".
[[noreturn]] void wrongType(const std::string& place, const std::string& what,
                            pybind11::handle value);

// collections.abc.Mapping, and whether a value is one.
pybind11::object mappingType();
bool isMapping(pybind11::handle value, const pybind11::object& mapping);

// An iterator over `values`, the stands or the regimes (`what`): one mapping, a text and a value
// that cannot be iterated are refused with a TypeError that says so, where iterating them would
// give keys or characters for stands or regimes.
pybind11::iterator collectionOf(pybind11::handle values, const std::string& what);

// The number of threads for `jobs=`: the processors this process may use for None, else a whole
// number from 1 to 1024.
unsigned jobsOf(pybind11::handle jobs);

}  // namespace radiata::bindings
