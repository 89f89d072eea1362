/*
 * Turns grown rows and run summaries into data.frames, and describes their columns in a third.
 * Text columns are held as codes into a list of texts until they are written out as character
 * vectors or factors. The yield frame empties the tables it is given as it goes, while the summary
 * frame only reads its runs. Names are joined to columns by position alone, so the order in which
 * columns are gathered must be that of the table's column list. All of this allocates R objects
 * and therefore belongs on R's own thread.
 */
#include "r_tables.h"

#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "yield_csv/yield_csv.h"
#include "yield_table/run_notes.h"

namespace radiata::r {

namespace {

// A column of texts by their codes: the texts, and each row's code among them.
struct CodedTexts {
  std::vector<std::string> texts;
  // Counted from 0, as indexes into the texts; they are raised to R's count from 1 only in a
  // factor.
  Rcpp::IntegerVector codes;
};

// The column as a character vector, each text one R string shared by its rows, or as a factor.
Rcpp::RObject textColumn(const CodedTexts& column, bool factor) {
  if (factor) {
    // Copies of an Rcpp vector share its memory, so without the clone the increments would change
    // the caller's codes too. Codes 0, 0, 1 become 1, 1, 2.
    Rcpp::IntegerVector codes = Rcpp::clone(column.codes);
    for (int& code : codes) ++code;  // R's levels count from 1
    Rcpp::CharacterVector levels(column.texts.size());
    for (std::size_t i = 0; i < column.texts.size(); ++i) {
      levels[i] = Rcpp::String(column.texts[i], CE_UTF8);
    }
    codes.attr("levels") = levels;
    codes.attr("class") = "factor";
    return codes;
  }
  std::vector<SEXP> strings;
  Rcpp::List keep(column.texts.size());  // the strings, kept from the collector while in use
  for (std::size_t i = 0; i < column.texts.size(); ++i) {
    SEXP text = Rf_mkCharCE(column.texts[i].c_str(), CE_UTF8);
    keep[i] = text;
    strings.push_back(text);
  }
  Rcpp::CharacterVector values(column.codes.size());
  for (R_xlen_t i = 0; i < column.codes.size(); ++i) {
    SET_STRING_ELT(values, i, strings[static_cast<std::size_t>(column.codes[i])]);
  }
  return values;
}

// A figure as R holds it: the single-precision value as a double, NA for an empty cell.
double figureOf(float value) { return std::isnan(value) ? NA_REAL : static_cast<double>(value); }
double figureOf(std::optional<Single> value) {
  return value ? static_cast<double>(value->value()) : NA_REAL;
}
// The cast drops any fraction, 25.9 becoming 25, so this suits only figures that are whole
// numbers, such as ages.
int wholeOf(std::optional<Single> value) {
  return value ? static_cast<int>(value->value()) : NA_INTEGER;
}

std::vector<std::string> idsOf(std::span<const StandEntry> stands) {
  std::vector<std::string> ids;
  for (const StandEntry& stand : stands) ids.push_back(stand.id);
  return ids;
}
std::vector<std::string> namesOf(std::span<const Regime> regimes) {
  std::vector<std::string> names;
  for (const Regime& regime : regimes) names.push_back(regime.name);
  return names;
}

// The columns as a data.frame with the table's column names, in order. Each column is held as an
// RObject, which keeps it from R's collector until the frame holds it.
Rcpp::List frameOf(const std::vector<Rcpp::RObject>& columns, std::span<const ColumnInfo> names,
                   R_xlen_t rows) {
  Rcpp::List frame(columns.size());
  Rcpp::CharacterVector columnNames(columns.size());
  // Takes names[i] for column i without comparing counts: there must be at least as many names as
  // columns.
  for (std::size_t i = 0; i < columns.size(); ++i) {
    frame[i] = columns[i];
    columnNames[i] = std::string(names[i].name);
  }
  frame.attr("names") = columnNames;
  frame.attr("class") = "data.frame";
  // Compact row names, 1 to rows, as data.frame() makes them.
  frame.attr("row.names") = Rcpp::IntegerVector::create(NA_INTEGER, -static_cast<int>(rows));
  return frame;
}

}  // namespace

// Uses up the tables, so it can be called once for each set of them. The vectors are sized from
// rowCount before any row is read, so it must equal the number of records in all the parts. The
// records hold indexes into the stands and regimes, which must therefore be the same lists, in the
// same order, as those the rows were grown from.
Rcpp::List yieldFrameOf(GrownTables& tables, std::span<const StandEntry> stands,
                        std::span<const Regime> regimes, bool factors) {
  const auto rows = static_cast<R_xlen_t>(tables.rowCount);
  CodedTexts stand{idsOf(stands), Rcpp::IntegerVector(rows)};
  CodedTexts regime{namesOf(regimes), Rcpp::IntegerVector(rows)};
  CodedTexts kind{{}, Rcpp::IntegerVector(rows)};
  CodedTexts caution{{}, Rcpp::IntegerVector(rows)};
  // record.kind is used below as an index into these texts, so this order must follow the numeric
  // values of the kinds: a record of kind 2 gets the third text, that of RowKind::before.
  for (const RowKind k : {RowKind::start, RowKind::grow, RowKind::before, RowKind::after}) {
    kind.texts.emplace_back(rowKindName(k));
  }
  // Each code is its own index here, so a record's caution must be below cautionCodeCount.
  for (std::uint8_t code = 0; code < cautionCodeCount; ++code) {
    caution.texts.push_back(cautionWordsOf(code));
  }
  Rcpp::IntegerVector age(rows);
  std::vector<Rcpp::NumericVector> figures;
  // Each figure gets a vector made for itself. Filling the list with copies of one vector would
  // leave them all sharing the same memory, and every figure would overwrite the last.
  for (std::size_t k = 0; k < yieldFigureCount; ++k) figures.emplace_back(rows);
  R_xlen_t i = 0;
  for (std::vector<YieldRecord>& part : tables.rowParts) {
    for (const YieldRecord& record : part) {
      stand.codes[i] = static_cast<int>(record.stand);
      regime.codes[i] = static_cast<int>(record.regime);
      kind.codes[i] = record.kind;
      caution.codes[i] = record.caution;
      age[i] = record.age;
      for (std::size_t k = 0; k < yieldFigureCount; ++k)
        figures[k][i] = figureOf(record.figures[k]);
      ++i;
    }
    // Swapping with an empty vector frees the part's memory at once, where clear() would keep its
    // capacity. The records are thus released part by part instead of all staying beside the R
    // columns.
    std::vector<YieldRecord>().swap(part);
  }
  tables.rowParts.clear();
  // The order must match yieldColumns(): stand, regime, age and kind, then the figures in their
  // order within a record, then the caution.
  std::vector<Rcpp::RObject> columns{textColumn(stand, factors), textColumn(regime, factors), age,
                                     textColumn(kind, factors)};
  for (const Rcpp::NumericVector& figure : figures) columns.push_back(figure);
  columns.push_back(textColumn(caution, factors));
  return frameOf(columns, yieldColumns(), rows);
}

// Gives one row for each summary, in the order they come. As with the yield rows, stand and regime
// are indexes into the two lists passed in.
Rcpp::List summaryFrameOf(std::span<const RunSummary> summaries, std::span<const StandEntry> stands,
                          std::span<const Regime> regimes, bool factors) {
  const auto runs = static_cast<R_xlen_t>(summaries.size());
  CodedTexts stand{idsOf(stands), Rcpp::IntegerVector(runs)};
  CodedTexts regime{namesOf(regimes), Rcpp::IntegerVector(runs)};
  for (R_xlen_t i = 0; i < runs; ++i) {
    stand.codes[i] = static_cast<int>(summaries[static_cast<std::size_t>(i)].stand);
    regime.codes[i] = static_cast<int>(summaries[static_cast<std::size_t>(i)].regime);
  }
  // This and the next two helpers each build a whole column by calling the given function once for
  // each run. They differ in the R type they make: text, double or integer, with NA in the last
  // two where the function gives no value.
  const auto texts = [&](const std::function<std::string(const Summary&)>& text) -> Rcpp::RObject {
    Rcpp::CharacterVector values(runs);
    for (R_xlen_t i = 0; i < runs; ++i) {
      values[i] = Rcpp::String(text(summaries[static_cast<std::size_t>(i)].summary), CE_UTF8);
    }
    return values;
  };
  const auto figures =
      [&](const std::function<std::optional<Single>(const Summary&)>& f) -> Rcpp::RObject {
    Rcpp::NumericVector values(runs);
    for (R_xlen_t i = 0; i < runs; ++i)
      values[i] = figureOf(f(summaries[static_cast<std::size_t>(i)].summary));
    return values;
  };
  const auto ages =
      [&](const std::function<std::optional<Single>(const Summary&)>& f) -> Rcpp::RObject {
    Rcpp::IntegerVector values(runs);
    for (R_xlen_t i = 0; i < runs; ++i)
      values[i] = wholeOf(f(summaries[static_cast<std::size_t>(i)].summary));
    return values;
  };
  // Makes a reader for one field of the summary that goes through atLastRow. The field is captured
  // by value because the reader is called after this function has returned.
  const auto lastRow = [](Single Summary::*field) {
    return [field](const Summary& s) { return atLastRow(s, field); };
  };
  Rcpp::LogicalVector culminated(runs);
  Rcpp::IntegerVector thinnings(runs);
  for (R_xlen_t i = 0; i < runs; ++i) {
    culminated[i] = summaries[static_cast<std::size_t>(i)].summary.maiCulminated;
    thinnings[i] = summaries[static_cast<std::size_t>(i)].summary.thinningsDone;
  }
  // The order must match summaryColumns(). The braces evaluate the columns from first to last and
  // hold each as an RObject, so those already made survive the allocations of those that follow.
  const std::vector<Rcpp::RObject> columns{
      textColumn(stand, factors),
      textColumn(regime, factors),
      texts([](const Summary& s) { return s.status; }),
      ages(lastRow(&Summary::endAge)),
      figures(lastRow(&Summary::volume)),
      figures(lastRow(&Summary::totalProduction)),
      figures(lastRow(&Summary::removedVolume)),
      figures([](const Summary& s) { return s.maxMai; }),
      ages([](const Summary& s) { return s.maxMaiAge; }),
      culminated,
      ages([](const Summary& s) { return s.startAge; }),
      figures([](const Summary& s) { return s.startTopHeight; }),
      figures([](const Summary& s) { return s.siteIndex; }),
      texts([](const Summary& s) { return s.estimated; }),
      thinnings,
      texts([](const Summary& s) { return joinedNotes(s); }),
  };
  return frameOf(columns, summaryColumns(), runs);
}

// Gives one row for each column of the two tables, the yield table's first. The four lists grow
// together, so row i of each speaks of the same column.
Rcpp::List columnsFrame() {
  std::vector<std::string> table, name, unit, meaning;
  for (const auto& [label, columns] :
       {std::pair{"yield", yieldColumns()}, std::pair{"summary", summaryColumns()}}) {
    for (const ColumnInfo& column : columns) {
      table.emplace_back(label);
      name.emplace_back(column.name);
      unit.emplace_back(column.unit);
      meaning.emplace_back(column.meaning);
    }
  }
  Rcpp::List frame =
      Rcpp::List::create(Rcpp::Named("table") = table, Rcpp::Named("name") = name,
                         Rcpp::Named("unit") = unit, Rcpp::Named("meaning") = meaning);
  // A plain list becomes a frame only with both attributes: without row names R would take it to
  // have no rows.
  frame.attr("class") = "data.frame";
  frame.attr("row.names") =
      Rcpp::IntegerVector::create(NA_INTEGER, -static_cast<int>(table.size()));
  return frame;
}

}  // namespace radiata::r
