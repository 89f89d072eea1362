// The plot of volume and mean annual increment against age: a line per stand and regime for a few
// runs, the median and spread of the stands per regime for an estate; its data, and the gnuplot
// script that draws it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "batch/value_spread.h"
#include "yield_table/yield_row.h"

namespace radiata {

enum class PlotFormat { svg, png };

// The format the plot file's extension asks for (.svg or .png, in either case); none for another.
std::optional<PlotFormat> plotFormatOf(const std::filesystem::path& file);

// Up to this many runs (stands × regimes) are drawn a line each; more are drawn as one panel per
// regime with the median of the stands at each age and the band from their 10th to 90th
// percentile.
inline constexpr std::size_t maxPlotLines = 12;

// A yield row as the plot takes it.
struct PlotPoint {
  float age = 0.0f;  // years
  RowKind kind = RowKind::grow;
  float volume = 0.0f;       // m³/ha
  std::optional<float> mai;  // m³/ha/yr
  bool caution = false;      // outside the model's reliable range
};
PlotPoint plotPointOf(const YieldRow& row);

// The pieces of a line through `points`: a segment between two points is drawn dashed when either
// end has a caution, and solid otherwise; a piece is a longest range of consecutive segments of
// one kind, from its first point to its last. A line of one point is a piece of that point alone,
// dashed when it has a caution.
struct LinePiece {
  std::size_t first = 0;
  std::size_t last = 0;  // inclusive
  bool dashed = false;
  bool operator==(const LinePiece&) const = default;
};
std::vector<LinePiece> linePieces(std::span<const PlotPoint> points);

// The data blocks (gnuplot's index) of one line: its solid pieces and its dashed pieces, each block
// left out when it has no piece; a line of a single point is drawn as a point.
struct LineBlocks {
  std::optional<int> solid;
  std::optional<int> dashed;
  bool single = false;
};

// The plot of `standCount` stands under the regimes named, as the runs are written: with up to
// maxPlotLines runs each run's line is written to `data` as it comes; with more, the run's rows
// go into the spread of its regime at their ages, and finish() writes the medians and bands.
class YieldPlot {
 public:
  YieldPlot(std::ostream& data, std::size_t standCount, std::vector<std::string> regimes);

  bool bands() const { return bands_; }

  // One run's points, in the runs' order (stand by stand, and regime by regime within a stand).
  void addRun(std::string_view standId, std::size_t regime, std::span<const PlotPoint> points);

  // Writes the bands' data, after the last run; nothing for the lines.
  void finish();

  // The gnuplot script that draws the data, written to `dataFile`, into `output` (empty: to
  // gnuplot's standard output).
  std::string script(PlotFormat format, const std::filesystem::path& dataFile,
                     const std::filesystem::path& output) const;

 private:
  struct RunLine {
    std::string title;
    LineBlocks blocks;
  };
  // One age of a regime across the stands.
  struct AgeSpread {
    ValueSpread volume;
    ValueSpread mai;
    std::size_t cautions = 0;  // stands with a caution at this age
  };
  struct RegimeBands {
    std::map<float, AgeSpread> ages;
    std::optional<int> band;  // the block of the 10–90 % band
    LineBlocks median;
  };

  LineBlocks writeLine(std::span<const PlotPoint> points);
  std::string title() const;
  std::string linesScript(const std::string& data) const;
  std::string bandsScript(const std::string& data) const;

  std::ostream& data_;
  std::size_t standCount_;
  std::vector<std::string> regimes_;
  bool bands_;
  int blocks_ = 0;  // data blocks written
  std::vector<RunLine> lines_;
  std::vector<RegimeBands> regimeBands_;
  // Over all bands, for the panels' common scales.
  float firstAge_ = 0.0f, lastAge_ = 0.0f;
  double topVolume_ = 0.0, topMai_ = 0.0;
};

}  // namespace radiata
