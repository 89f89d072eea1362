// Stands given as Python values, read as radiata-yield reads its stand list: a stand a row with the
// keys of the stand list's columns (a mapping, or the named tuple of a DataFrame's row), or all the
// stands a pandas DataFrame with those columns. Each fault raises ValueError (a value that cannot
// be used, with radiata-yield's message after the place: `stands[6]: stocking_sph: "12o0" is not a
// number`) or TypeError (a value of a kind that cannot stand there). The interpreter's lock is
// held.
#pragma once

#include <pybind11/pybind11.h>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "yield_table/stand_entry.h"

namespace radiata::bindings {

// The stands of `stands`, read a few at a time and each checked as checkStand checks it, so that a
// long stream of stands can be grown while it is read. `stands` is a pandas DataFrame, read by its
// columns, or an iterable of rows: mappings (a dict, a pandas Series) or named tuples (the rows of
// DataFrame.itertuples()). Keys and columns name the fields as a stand list's header names its
// columns (the same letters in any case, blanks around them allowed); two that name one field are
// refused, and the others are ignored, but named in the message of a stand that lacks a needed
// value, as one may be a needed field misspelt: `stands[3]: stand "a": no stocking given (unknown
// keys: stockng_sph)` ("unknown columns" for a DataFrame). A field no key names, None, NaN and
// pandas' NA are not given. A number is taken as the decimal it reads as (12.3 as "12.3"), a text
// as a stand list's cell. The places in messages count the stands from the first of the whole
// input. Only the iterator of the rows, or the DataFrame's columns and the row reached, are kept.
// pandas and numpy are looked at only when the program has loaded them. The interpreter's lock
// must be held for every call and for the destructor.
class StandRows {
 public:
  // Raises TypeError for stands that are not iterable, ValueError for a DataFrame with two columns
  // that name one field.
  explicit StandRows(pybind11::handle stands);
  StandRows(StandRows&&) noexcept;
  StandRows& operator=(StandRows&&) noexcept;
  ~StandRows();

  // The next stands in order, `most` of them or the rest when fewer are left. Raises at the first
  // stand that cannot be read, or whose stand id one taken before it in this call has, without the
  // stands read before it in this call; the reading ends there (done() is then true).
  std::vector<StandEntry> take(std::size_t most);
  // Whether no stand is left to take.
  bool done() const;

  // Where the stands are read from: the rows of an iterable, or the columns of a DataFrame.
  class Source;

 private:
  std::unique_ptr<Source> source_;
  std::size_t taken_ = 0;  // the stands taken so far, and so the place of the next
};

// Every stand of `stands`, read as StandRows reads them.
std::vector<StandEntry> standsOf(pybind11::handle stands);

// One stand of the keyword arguments of radiata.Stand, read and checked as a stand of `stands`,
// except that it needs no stand_id.
StandEntry standOfMapping(pybind11::handle mapping, const std::string& place);

}  // namespace radiata::bindings
