/*
 * Turns grown yield records and run summaries into NumPy columns, and into pandas frames built on
 * those columns. Yield records are first spread into one set of column arrays, which the dict and
 * the frame functions each name and arrange. The summary has a single builder for both results,
 * told by a callable how to render its coded texts. Texts that repeat from row to row travel as
 * integer codes beside a list of categories. Names are matched to columns by position, so the
 * order here has to follow yieldColumns() and summaryColumns(). Making yield columns uses up the
 * rows of the tables passed in.
 */
#include "bindings/python_frames.h"

#include <pybind11/numpy.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "yield_csv/yield_csv.h"
#include "yield_table/run_notes.h"

namespace py = pybind11;
using namespace pybind11::literals;

namespace radiata::bindings {

namespace {

// The module `name`, or ImportError saying which package gives it.
py::module_ imported(const char* name, const char* debianPackage) {
  try {
    return py::module_::import(name);
  } catch (py::error_already_set& e) {
    // Only ImportError, with its subclass ModuleNotFoundError, gets the message below; an error of
    // another type raised while the module loads passes through unchanged.
    if (!e.matches(PyExc_ImportError)) throw;
    const std::string message = std::string("radiata's tables of columns need ") + name +
                                ", which is not installed (on Debian: apt-get install " +
                                debianPackage + ")";
    // raise_from sets the new ImportError as Python's current error, with the caught one as its
    // cause, but throws nothing. The error_already_set constructed next picks up that pending
    // error and carries it through C++.
    py::raise_from(e, PyExc_ImportError, message.c_str());
    throw py::error_already_set();
  }
}
// A repeated import is answered from sys.modules, so calling this again is cheap and no module
// handle needs to be kept.
py::module_ numpy() { return imported("numpy", "python3-numpy"); }
py::module_ pandas() { return imported("pandas", "python3-pandas"); }

// A column of texts by their codes: the categories a code stands for, and the codes.
struct CodedTexts {
  // The position in the list is the code: code 2 stands for categories[2]. Texts must be appended
  // in the order of the numbers written to `codes`.
  py::list categories;
  // Untyped because the widths differ: int32 for stands and regimes, int8 for row kinds and
  // cautions. Code that fills it must cast mutable_data() to the width the array was created with.
  py::array codes;
};

// The yield table's columns as arrays: the figures in one block, a figure column to each of its
// rows, so that a data frame can take it whole.
struct YieldColumnArrays {
  // Figure k of row i lies at k * rows + i: with 3 rows, figure 2 of row 1 is element 7.
  py::array_t<double> figures;  // yieldFigureCount × rows
  py::array_t<std::int64_t> age;
  CodedTexts stand, regime, kind, caution;
};

// Keeps the order of the span, so that a record's stand index serves directly as its code.
py::list idsOf(std::span<const StandEntry> stands) {
  py::list ids;
  for (const StandEntry& stand : stands) ids.append(py::str(stand.id));
  return ids;
}
py::list namesOf(std::span<const Regime> regimes) {
  py::list names;
  for (const Regime& regime : regimes) names.append(py::str(regime.name));
  return names;
}

// Fills the arrays in one pass over the parts, in the order they are held. tables.rowCount must
// equal the number of records in all the parts together, since the arrays are sized by it and then
// written through raw pointers without a bounds check. Afterwards rowParts is empty while rowCount
// keeps its value.
YieldColumnArrays yieldColumnArraysOf(GrownTables& tables, std::span<const StandEntry> stands,
                                      std::span<const Regime> regimes) {
  // Called for its error alone: without NumPy, the ImportError with the package name comes before
  // the array constructors need the library.
  numpy();
  const auto rows = static_cast<py::ssize_t>(tables.rowCount);
  YieldColumnArrays a{py::array_t<double>({static_cast<py::ssize_t>(yieldFigureCount), rows}),
                      py::array_t<std::int64_t>(rows),
                      {idsOf(stands), py::array_t<std::int32_t>(rows)},
                      {namesOf(regimes), py::array_t<std::int32_t>(rows)},
                      {py::list(), py::array_t<std::int8_t>(rows)},
                      {py::list(), py::array_t<std::int8_t>(rows)}};
  // The order of this list has to match the numeric values of the kinds, because a row's code is
  // its kind cast to int8.
  for (const RowKind kind : {RowKind::start, RowKind::grow, RowKind::before, RowKind::after}) {
    a.kind.categories.append(py::str(std::string(rowKindName(kind))));
  }
  // Each code below cautionCodeCount gets a category, whether or not a row uses it, so that a
  // record's caution is its own position in the list.
  for (std::uint8_t code = 0; code < cautionCodeCount; ++code) {
    a.caution.categories.append(py::str(cautionWordsOf(code)));
  }
  double* figures = a.figures.mutable_data();
  std::int64_t* age = a.age.mutable_data();
  auto* stand = static_cast<std::int32_t*>(a.stand.codes.mutable_data());
  auto* regime = static_cast<std::int32_t*>(a.regime.codes.mutable_data());
  auto* kind = static_cast<std::int8_t*>(a.kind.codes.mutable_data());
  auto* caution = static_cast<std::int8_t*>(a.caution.codes.mutable_data());
  py::ssize_t i = 0;
  for (std::vector<YieldRecord>& part : tables.rowParts) {
    for (const YieldRecord& record : part) {
      // Widening to double changes no value, and a NaN stays NaN. Successive figures of one record
      // land `rows` elements apart.
      for (std::size_t k = 0; k < yieldFigureCount; ++k) {
        figures[static_cast<py::ssize_t>(k) * rows + i] = record.figures[k];
      }
      age[i] = record.age;
      stand[i] = static_cast<std::int32_t>(record.stand);
      regime[i] = static_cast<std::int32_t>(record.regime);
      kind[i] = static_cast<std::int8_t>(record.kind);
      caution[i] = static_cast<std::int8_t>(record.caution);
      ++i;
    }
    // Swapping with an empty temporary gives the part's memory back at once, where clear() would
    // keep its capacity.
    std::vector<YieldRecord>().swap(part);
  }
  tables.rowParts.clear();
  return a;
}

// Texts by their codes as an array of texts, each text one object shared by its rows.
py::object textsOf(const CodedTexts& texts) {
  // take() on an object array copies references: codes 0, 0, 1 over "A", "B" give A, A, B, with
  // both A's the same object. Without dtype object NumPy would choose a fixed-width text type.
  return numpy().attr("array")(texts.categories, "dtype"_a = "object").attr("take")(texts.codes);
}
py::object categoricalOf(const py::module_& pd, const CodedTexts& texts) {
  // from_codes takes the integers as they are, so no text is compared row by row.
  return pd.attr("Categorical").attr("from_codes")(texts.codes, "categories"_a = texts.categories);
}

py::str columnName(std::span<const ColumnInfo> columns, std::size_t i) {
  return py::str(std::string(columns[i].name));
}

// The summary's columns in order, each made by `textColumn` when it holds texts by their codes
// (stand_id, regime) and as an array otherwise.
py::dict summaryColumnsOf(std::span<const RunSummary> summaries, std::span<const StandEntry> stands,
                          std::span<const Regime> regimes,
                          const std::function<py::object(const CodedTexts&)>& textColumn) {
  const py::module_ np = numpy();
  const auto runs = static_cast<py::ssize_t>(summaries.size());
  CodedTexts stand{idsOf(stands), py::array_t<std::int32_t>(runs)};
  CodedTexts regime{namesOf(regimes), py::array_t<std::int32_t>(runs)};
  // For texts without codes: a new Python text is made for each run.
  const auto texts = [&](const std::function<std::string(const Summary&)>& text) {
    py::list values;
    for (const RunSummary& run : summaries) values.append(py::str(text(run.summary)));
    return np.attr("array")(values, "dtype"_a = "object");
  };
  // What the accessor returns is brought to an optional, so that an absent figure becomes NaN and
  // the column stays float64.
  const auto figures = [&](const std::function<std::optional<Single>(const Summary&)>& figure) {
    py::array_t<double> values(runs);
    double* value = values.mutable_data();
    for (const RunSummary& run : summaries) {
      const std::optional<Single> f = figure(run.summary);
      *value++ = f ? static_cast<double>(f->value()) : std::nan("");
    }
    return values;
  };
  const auto lastRow = [](Single Summary::*field) {
    // `field` is captured by value because the returned accessor outlives the call to lastRow.
    return [field](const Summary& s) { return atLastRow(s, field); };
  };
  auto* standCode = static_cast<std::int32_t*>(stand.codes.mutable_data());
  auto* regimeCode = static_cast<std::int32_t*>(regime.codes.mutable_data());
  py::array_t<bool> culminated(runs);
  py::array_t<std::int64_t> thinnings(runs);
  for (py::ssize_t i = 0; i < runs; ++i) {
    const RunSummary& run = summaries[static_cast<std::size_t>(i)];
    standCode[i] = static_cast<std::int32_t>(run.stand);
    regimeCode[i] = static_cast<std::int32_t>(run.regime);
    culminated.mutable_data()[i] = run.summary.maiCulminated;
    thinnings.mutable_data()[i] = run.summary.thinningsDone;
  }
  // Position alone ties a column to its name: entry i goes under summaryColumns()[i], so a column
  // added to one list must be added at the same place in the other.
  const std::vector<py::object> columns{
      textColumn(stand),
      textColumn(regime),
      texts([](const Summary& s) { return s.status; }),
      figures(lastRow(&Summary::endAge)),
      figures(lastRow(&Summary::volume)),
      figures(lastRow(&Summary::totalProduction)),
      figures(lastRow(&Summary::removedVolume)),
      figures([](const Summary& s) { return s.maxMai; }),
      figures([](const Summary& s) { return s.maxMaiAge; }),
      culminated,
      figures([](const Summary& s) { return s.startAge; }),
      figures([](const Summary& s) { return s.startTopHeight; }),
      figures([](const Summary& s) { return s.siteIndex; }),
      texts([](const Summary& s) { return s.estimated; }),
      thinnings,
      texts([](const Summary& s) { return joinedNotes(s); }),
  };
  const std::span<const ColumnInfo> names = summaryColumns();
  py::dict table;
  // at() throws if there are more names than columns. The dict keeps the order of insertion, and
  // so the order of the names.
  for (std::size_t i = 0; i < names.size(); ++i) table[columnName(names, i)] = columns.at(i);
  return table;
}

}  // namespace

void importPandas() { pandas(); }

py::dict yieldArraysOf(GrownTables& tables, std::span<const StandEntry> stands,
                       std::span<const Regime> regimes) {
  const YieldColumnArrays a = yieldColumnArraysOf(tables, stands, regimes);
  const std::span<const ColumnInfo> names = yieldColumns();
  py::dict table;
  table[columnName(names, 0)] = textsOf(a.stand);
  table[columnName(names, 1)] = textsOf(a.regime);
  table[columnName(names, 2)] = a.age;
  table[columnName(names, 3)] = textsOf(a.kind);
  for (std::size_t k = 0; k < yieldFigureCount; ++k) {
    // An integer index gives a view of one row of the block, not a copy; any such column a caller
    // keeps holds the whole block in memory.
    table[columnName(names, firstYieldFigureColumn + k)] = a.figures[py::int_(k)];
  }
  table[columnName(names, firstYieldFigureColumn + yieldFigureCount)] = textsOf(a.caution);
  return table;
}

// pandas is fetched before the rows are used up, so that a missing pandas leaves `tables` as it
// was. The frame starts with the figures alone, and the other columns are inserted around them.
py::object yieldFrameOf(GrownTables& tables, std::span<const StandEntry> stands,
                        std::span<const Regime> regimes) {
  const py::module_ pd = pandas();
  const YieldColumnArrays a = yieldColumnArraysOf(tables, stands, regimes);
  const std::span<const ColumnInfo> names = yieldColumns();
  py::list figureNames;
  for (std::size_t k = 0; k < yieldFigureCount; ++k) {
    figureNames.append(columnName(names, firstYieldFigureColumn + k));
  }
  // The block of figures taken as it is, transposed to a column a figure: no copy.
  py::object frame =
      pd.attr("DataFrame")(a.figures.attr("T"), "columns"_a = figureNames, "copy"_a = false);
  // Each position counts the columns present at that moment, so these go in from the left. The
  // first four push the figures to column 4 onwards; with firstYieldFigureColumn at 4, the
  // caution's position is then the end of the frame.
  frame.attr("insert")(0, columnName(names, 0), categoricalOf(pd, a.stand));
  frame.attr("insert")(1, columnName(names, 1), categoricalOf(pd, a.regime));
  frame.attr("insert")(2, columnName(names, 2), a.age);
  frame.attr("insert")(3, columnName(names, 3), categoricalOf(pd, a.kind));
  frame.attr("insert")(firstYieldFigureColumn + yieldFigureCount,
                       columnName(names, firstYieldFigureColumn + yieldFigureCount),
                       categoricalOf(pd, a.caution));
  return frame;
}

py::dict summaryArraysOf(std::span<const RunSummary> summaries, std::span<const StandEntry> stands,
                         std::span<const Regime> regimes) {
  // With textsOf as the renderer, pandas is not imported on this path.
  return summaryColumnsOf(summaries, stands, regimes, textsOf);
}

py::object summaryFrameOf(std::span<const RunSummary> summaries, std::span<const StandEntry> stands,
                          std::span<const Regime> regimes) {
  const py::module_ pd = pandas();
  return pd.attr("DataFrame")(
      summaryColumnsOf(summaries, stands, regimes,
                       [&](const CodedTexts& texts) { return categoricalOf(pd, texts); }));
}

}  // namespace radiata::bindings
