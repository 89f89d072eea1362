/*
 * Builds the yield table and the summary as lists of Python dicts, one dict a row, and a single
 * stand as one dict. Rows are filled by position: RowDict pairs each value with the next column
 * name, so the add() calls must follow the order of yieldColumns() or summaryColumns(). Absent
 * figures become None. The grown tables are only read and keep their rows.
 */
#include "bindings/python_rows.h"

#include <cmath>
#include <string>

#include "yield_csv/yield_csv.h"
#include "yield_table/run_notes.h"

namespace py = pybind11;

namespace radiata::bindings {

namespace {

// The column names of a table as Python texts, in order.
std::vector<py::str> keysOf(std::span<const ColumnInfo> columns) {
  // Made once for a table, so that its row dicts share the same key objects.
  std::vector<py::str> keys;
  for (const ColumnInfo& column : columns) keys.emplace_back(std::string(column.name));
  return keys;
}

// A row being filled column after column.
class RowDict {
 public:
  // Keeps a reference, not a copy: the keys must outlive the row.
  explicit RowDict(const std::vector<py::str>& keys) : keys_(keys) {}

  // Each call moves on by one column. It must not be called more often than there are keys, since
  // the index is not checked.
  void add(const py::handle& value) { dict_[keys_[at_++]] = value; }
  void add(std::optional<Single> value) { add(floatOf(value)); }
  // Moves the dict out, so this is the last call on a row.
  py::dict take() { return std::move(dict_); }

 private:
  const std::vector<py::str>& keys_;
  py::dict dict_;
  std::size_t at_ = 0;
};

}  // namespace

py::object floatOf(std::optional<Single> value) {
  if (!value) return py::none();
  // A double holds any single-precision value exactly, so a single 0.1 shows in Python as
  // 0.10000000149011612.
  return py::float_(static_cast<double>(value->value()));
}

py::list yieldRowsOf(const GrownTables& tables, std::span<const StandEntry> stands,
                     std::span<const Regime> regimes) {
  const std::vector<py::str> keys = keysOf(yieldColumns());
  // One text of each name, kind and caution for all the rows.
  std::vector<py::str> standIds, regimeNames, kinds, cautions;
  for (const StandEntry& stand : stands) standIds.emplace_back(stand.id);
  for (const Regime& regime : regimes) regimeNames.emplace_back(regime.name);
  // record.kind indexes this list, so its order must match the numeric values of the kinds.
  for (const RowKind kind : {RowKind::start, RowKind::grow, RowKind::before, RowKind::after}) {
    kinds.emplace_back(std::string(rowKindName(kind)));
  }
  for (std::uint8_t code = 0; code < cautionCodeCount; ++code) {
    cautions.emplace_back(cautionWordsOf(code));
  }
  const py::object none = py::none();
  py::list table;
  for (const std::vector<YieldRecord>& part : tables.rowParts) {
    for (const YieldRecord& record : part) {
      RowDict d(keys);
      // The record's indices must refer to the spans passed in. Adding a shared text costs only a
      // reference.
      d.add(standIds[record.stand]);
      d.add(regimeNames[record.regime]);
      // The age is a float in these rows, unlike the int64 of the column arrays.
      d.add(py::float_(static_cast<double>(record.age)));
      d.add(kinds[record.kind]);
      for (const float figure : record.figures) {
        // NaN marks an empty cell in a record.
        if (std::isnan(figure)) {
          d.add(none);
        } else {
          d.add(py::float_(figure));
        }
      }
      d.add(cautions[record.caution]);
      table.append(d.take());
    }
  }
  return table;
}

py::list summaryRowsOf(std::span<const RunSummary> summaries, std::span<const StandEntry> stands,
                       std::span<const Regime> regimes) {
  const std::vector<py::str> keys = keysOf(summaryColumns());
  py::list table;
  for (const RunSummary& run : summaries) {
    const Summary& s = run.summary;
    RowDict d(keys);
    // Texts are made run by run here, without the shared lists the yield rows use.
    d.add(py::str(stands[run.stand].id));
    d.add(py::str(regimes[run.regime].name));
    d.add(py::str(s.status));
    d.add(atLastRow(s, &Summary::endAge));
    d.add(atLastRow(s, &Summary::volume));
    d.add(atLastRow(s, &Summary::totalProduction));
    d.add(atLastRow(s, &Summary::removedVolume));
    d.add(s.maxMai);
    d.add(s.maxMaiAge);
    d.add(py::bool_(s.maiCulminated));
    d.add(s.startAge);
    d.add(s.startTopHeight);
    d.add(s.siteIndex);
    d.add(py::str(s.estimated));
    d.add(py::int_(s.thinningsDone));
    d.add(py::str(joinedNotes(s)));
    table.append(d.take());
  }
  return table;
}

py::dict standDictOf(const StandObject& stand) {
  const Stand& s = stand.current.stand;
  py::dict d;
  // Both branches are made py::object because the conditional needs one common type.
  d["stand_id"] = stand.id.empty() ? py::object(py::none()) : py::object(py::str(stand.id));
  d["site_index_m"] = floatOf(s.siteIndex);
  d["age_yr"] = floatOf(s.age);
  d["top_height_m"] = floatOf(s.topHeight);
  d["stocking_sph"] = floatOf(s.stocking);
  d["ba_m2_ha"] = floatOf(s.basalArea);
  d["mean_dbh_cm"] = floatOf(stand.meanDbh);
  d["volume_m3_ha"] = floatOf(stand.volume);
  const std::optional<RemovedValues>& r = stand.removed;
  // Without a removal the four removed_ keys are still present, each None. meanDbh is itself
  // optional, so it can be None even when there was a removal.
  d["removed_stocking_sph"] = floatOf(r ? std::optional(r->stocking) : std::nullopt);
  d["removed_ba_m2_ha"] = floatOf(r ? std::optional(r->basalArea) : std::nullopt);
  d["removed_mean_dbh_cm"] = floatOf(r ? r->meanDbh : std::nullopt);
  d["removed_volume_m3_ha"] = floatOf(r ? std::optional(r->volume) : std::nullopt);
  return d;
}

}  // namespace radiata::bindings
