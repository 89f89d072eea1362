#include "batch/plot.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <utility>

#include "yield_csv/yield_csv.h"

namespace radiata {

namespace {

// A gnuplot string between single quotes, in which a quote is doubled.
std::string gnuplotString(std::string_view text) {
  std::string out = "'";
  for (char c : text) {
    out += c;
    if (c == '\'') out += '\'';
  }
  return out + "'";
}

std::string lowerCase(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// A value of the data file or the script: a quantile is written in single precision, as the yield
// table writes its values.
std::string number(double value) { return shortestText(static_cast<float>(value)); }

std::string screen(double fraction) {
  char text[32];
  std::snprintf(text, sizeof text, "%.4f", fraction);
  return text;
}

// The lines' colours, twelve that stand apart on white; the bands take one per regime, in turn.
constexpr std::string_view palette[] = {"#1f77b4", "#ff7f0e", "#2ca02c", "#d62728",
                                        "#9467bd", "#8c564b", "#e377c2", "#7f7f7f",
                                        "#bcbd22", "#17becf", "#000000", "#393b79"};
static_assert(std::size(palette) >= maxPlotLines);

std::string_view colourOf(std::size_t i) { return palette[i % std::size(palette)]; }

// The colour a quarter of the way from white to `colour`: the band's fill, so that the median
// drawn over it stands out and the fill is the same on every terminal.
std::string paleColourOf(std::string_view colour) {
  const unsigned long rgb = std::stoul(std::string(colour.substr(1)), nullptr, 16);
  std::string pale = "#";
  for (int shift : {16, 8, 0}) {
    const unsigned long channel = (rgb >> shift) & 0xff;
    const unsigned long mixed = 255 - (255 - channel) / 4;
    char text[3];
    std::snprintf(text, sizeof text, "%02lx", mixed);
    pale += text;
  }
  return pale;
}

// The bands' canvas: a row of panels per regime, under the title.
constexpr int bandsTitleHeight = 60;
int bandsHeight(std::size_t regimes) {
  const std::size_t rows = std::max<std::size_t>(regimes, 1);
  const int rowHeight = rows <= 50 ? 300 : std::max(120, static_cast<int>(15000 / rows));
  return std::max(600, bandsTitleHeight + 30 + static_cast<int>(rows) * rowHeight);
}

std::string countOf(std::size_t count, std::string_view one, std::string_view many) {
  return std::to_string(count) + ' ' + std::string(count == 1 ? one : many);
}

constexpr std::string_view cautionTitle = "dashed: caution (outside the reliable range)";
constexpr std::string_view ageLabel = "Age (years)";
constexpr std::string_view volumeLabel = "Volume (m³/ha)";
constexpr std::string_view maiLabel = "MAI (m³/ha/yr)";

// The lines of one block of a line's pieces, with one empty line between pieces so that gnuplot
// does not join them, and two after the block.
void writePieces(std::ostream& data, std::span<const PlotPoint> points,
                 std::span<const LinePiece> pieces, bool dashed) {
  bool first = true;
  for (const LinePiece& piece : pieces) {
    if (piece.dashed != dashed) continue;
    if (!first) data << '\n';
    first = false;
    for (std::size_t i = piece.first; i <= piece.last; ++i) {
      const PlotPoint& point = points[i];
      // An age of 0 or less has no MAI: gnuplot passes over the missing value.
      data << shortestText(point.age) << ' ' << shortestText(point.volume) << ' '
           << (point.mai ? shortestText(*point.mai) : "?") << '\n';
    }
  }
  data << "\n\n";
}

// The commands that set the terminal of `format` at this size and send it to `output`.
std::string terminal(PlotFormat format, int width, int height,
                     const std::filesystem::path& output) {
  const std::string size = std::to_string(width) + ',' + std::to_string(height);
  std::string script = "set encoding utf8\nset datafile missing '?'\n";
  if (format == PlotFormat::svg) {
    script += "set terminal svg size " + size + " dynamic noenhanced background rgb 'white'\n";
  } else {
    // The cairo terminal draws smoother lines; the older one serves where it is missing.
    script +=
        "if (strstrt(GPVAL_TERMINALS, 'pngcairo') > 0) {\n"
        "  set terminal pngcairo size " +
        size +
        " noenhanced\n"
        "} else {\n"
        "  set terminal png size " +
        size +
        " noenhanced\n"
        "}\n";
  }
  // With no file named, gnuplot writes the image to its standard output.
  if (output.empty()) return script;
  return script + "set output " + gnuplotString(output.string()) + "\n";
}

std::string margins(double left, double right, double top, double bottom) {
  return "set lmargin at screen " + screen(left) + "\nset rmargin at screen " + screen(right) +
         "\nset tmargin at screen " + screen(top) + "\nset bmargin at screen " + screen(bottom) +
         "\n";
}

// The legend, its top left corner at this point of the canvas: beside the panel, clear of its
// lines.
std::string keyAt(double left, double top) {
  return "set key at screen " + screen(left) + ", " + screen(top) +
         " left top Left reverse noautotitle font ',10'\n";
}

std::string labels(std::string_view y) {
  return "set xlabel " + gnuplotString(ageLabel) + "\nset ylabel " + gnuplotString(y) + "\n";
}

// The plot elements of a line's blocks, in `column` of the data.
std::vector<std::string> lineElements(const std::string& data, const LineBlocks& blocks, int column,
                                      std::string_view colour, std::string_view width) {
  std::vector<std::string> elements;
  const auto element = [&](int block, int dashType) {
    const std::string style = blocks.single ? " with points pointtype 7 pointsize 0.8"
                                            : " with lines dashtype " + std::to_string(dashType) +
                                                  " linewidth " + std::string(width);
    elements.push_back(data + " index " + std::to_string(block) +
                       " using 1:" + std::to_string(column) + style + " linecolor rgb " +
                       gnuplotString(colour) + " notitle");
  };
  if (blocks.solid) element(*blocks.solid, 1);
  if (blocks.dashed) element(*blocks.dashed, 2);
  return elements;
}

// A legend entry with no points of its own: a line of this colour and dash type.
std::string keyEntry(std::string_view title, std::string_view colour, int dashType,
                     std::string_view width) {
  return "NaN with lines linecolor rgb " + gnuplotString(colour) + " dashtype " +
         std::to_string(dashType) + " linewidth " + std::string(width) + " title " +
         gnuplotString(title);
}

std::string plotCommand(const std::vector<std::string>& elements) {
  if (elements.empty()) return "plot NaN notitle\n";
  std::string command = "plot ";
  for (std::size_t i = 0; i < elements.size(); ++i) {
    if (i > 0) command += ", \\\n     ";
    command += elements[i];
  }
  return command + "\n";
}

}  // namespace

std::optional<PlotFormat> plotFormatOf(const std::filesystem::path& file) {
  const std::string extension = lowerCase(file.extension().string());
  if (extension == ".svg") return PlotFormat::svg;
  if (extension == ".png") return PlotFormat::png;
  return std::nullopt;
}

PlotPoint plotPointOf(const YieldRow& row) {
  return {row.age.value(), row.kind, row.volume.value(),
          row.mai ? std::optional<float>(row.mai->value()) : std::nullopt, row.caution.any()};
}

std::vector<LinePiece> linePieces(std::span<const PlotPoint> points) {
  std::vector<LinePiece> pieces;
  if (points.empty()) return pieces;
  if (points.size() == 1) return {{0, 0, points[0].caution}};
  for (std::size_t i = 0; i + 1 < points.size(); ++i) {
    const bool dashed = points[i].caution || points[i + 1].caution;
    if (!pieces.empty() && pieces.back().dashed == dashed) {
      pieces.back().last = i + 1;
    } else {
      pieces.push_back({i, i + 1, dashed});
    }
  }
  return pieces;
}

YieldPlot::YieldPlot(std::ostream& data, std::size_t standCount, std::vector<std::string> regimes)
    : data_(data),
      standCount_(standCount),
      regimes_(std::move(regimes)),
      bands_(standCount * regimes_.size() > maxPlotLines) {
  if (bands_) regimeBands_.resize(regimes_.size());
}

LineBlocks YieldPlot::writeLine(std::span<const PlotPoint> points) {
  const std::vector<LinePiece> pieces = linePieces(points);
  LineBlocks blocks;
  blocks.single = points.size() == 1;
  for (const bool dashed : {false, true}) {
    if (std::none_of(pieces.begin(), pieces.end(),
                     [&](const LinePiece& piece) { return piece.dashed == dashed; })) {
      continue;
    }
    writePieces(data_, points, pieces, dashed);
    (dashed ? blocks.dashed : blocks.solid) = blocks_++;
  }
  return blocks;
}

void YieldPlot::addRun(std::string_view standId, std::size_t regime,
                       std::span<const PlotPoint> points) {
  if (points.empty()) return;
  if (!bands_) {
    lines_.push_back({std::string(standId) + " / " + regimes_[regime], writeLine(points)});
    return;
  }
  std::map<float, AgeSpread>& ages = regimeBands_[regime].ages;
  for (const PlotPoint& point : points) {
    // The two rows of a thinning share an age: the band takes the stand left standing after it,
    // the one the next years grow from.
    if (point.kind == RowKind::before) continue;
    AgeSpread& age = ages[point.age];
    age.volume.add(point.volume);
    if (point.mai) age.mai.add(*point.mai);
    if (point.caution) ++age.cautions;
  }
}

void YieldPlot::finish() {
  if (!bands_) return;
  bool first = true;
  for (RegimeBands& regime : regimeBands_) {
    if (regime.ages.empty()) continue;
    const float firstAge = regime.ages.begin()->first;
    const float lastAge = regime.ages.rbegin()->first;
    firstAge_ = first ? firstAge : std::min(firstAge_, firstAge);
    lastAge_ = first ? lastAge : std::max(lastAge_, lastAge);
    first = false;
    // The band: age, then the 10th and 90th percentiles of volume and of MAI.
    std::vector<PlotPoint> medians;
    for (auto& [age, spread] : regime.ages) {
      const double volume10 = spread.volume.quantile(0.1);
      const double volume90 = spread.volume.quantile(0.9);
      topVolume_ = std::max(topVolume_, volume90);
      data_ << shortestText(age) << ' ' << number(volume10) << ' ' << number(volume90);
      PlotPoint median{age, RowKind::grow, static_cast<float>(spread.volume.quantile(0.5)),
                       std::nullopt,
                       // The median is dashed where more than half the stands have a caution.
                       2 * spread.cautions > spread.volume.count()};
      if (spread.mai.count() > 0) {
        const double mai90 = spread.mai.quantile(0.9);
        topMai_ = std::max(topMai_, mai90);
        data_ << ' ' << number(spread.mai.quantile(0.1)) << ' ' << number(mai90) << '\n';
        median.mai = static_cast<float>(spread.mai.quantile(0.5));
      } else {
        data_ << " ? ?\n";
      }
      medians.push_back(median);
    }
    data_ << "\n\n";
    regime.band = blocks_++;
    regime.median = writeLine(medians);
  }
}

std::string YieldPlot::title() const {
  return "Volume and mean annual increment: " + countOf(standCount_, "stand", "stands") +
         " under " + countOf(regimes_.size(), "regime", "regimes");
}

std::string YieldPlot::script(PlotFormat format, const std::filesystem::path& dataFile,
                              const std::filesystem::path& output) const {
  const std::string data = gnuplotString(dataFile.string());
  std::string script;
  if (bands_) {
    script = terminal(format, 1300, bandsHeight(regimes_.size()), output) + bandsScript(data);
  } else {
    script = terminal(format, 1100, 900, output) + linesScript(data);
  }
  return script + "unset multiplot\nset output\n";
}

std::string YieldPlot::linesScript(const std::string& data) const {
  std::string script = "set multiplot title " + gnuplotString(title()) +
                       " font ',13'\n"
                       "set grid\n";
  const bool anyBlock = std::any_of(lines_.begin(), lines_.end(), [](const RunLine& line) {
    return line.blocks.solid || line.blocks.dashed;
  });
  if (!anyBlock) {
    // gnuplot refuses a data file with no points: the panels are drawn empty.
    script +=
        "set xrange [0:1]\n"
        "set yrange [0:1]\n"
        "set label 'no yield rows' at graph 0.5, 0.5 center\n";
  }
  // Both panels share their left and right margins, so that their age axes line up; the legend
  // stands to the right of the upper one, clear of every line.
  const auto panel = [&](double top, double bottom, std::string_view label, int column,
                         bool legend) {
    script += margins(0.08, 0.66, top, bottom) + labels(label);
    std::vector<std::string> elements;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
      for (std::string& element :
           lineElements(data, lines_[i].blocks, column, colourOf(i), "1.5")) {
        elements.push_back(std::move(element));
      }
    }
    if (legend) {
      script += keyAt(0.68, top);
      for (std::size_t i = 0; i < lines_.size(); ++i) {
        elements.push_back(keyEntry(lines_[i].title, colourOf(i), 1, "1.5"));
      }
      if (std::any_of(lines_.begin(), lines_.end(),
                      [](const RunLine& line) { return line.blocks.dashed.has_value(); })) {
        elements.push_back(keyEntry(cautionTitle, "#404040", 2, "1.5"));
      }
    } else {
      script += "unset key\n";
    }
    script += anyBlock ? plotCommand(elements) : "plot NaN notitle\n";
  };
  panel(0.92, 0.55, volumeLabel, 2, true);
  panel(0.45, 0.08, maiLabel, 3, false);
  return script;
}

std::string YieldPlot::bandsScript(const std::string& data) const {
  std::string script = "set multiplot title " +
                       gnuplotString(title() + ": the median and 10–90 % of the stands by age") +
                       " font ',13'\n"
                       "set grid\n";
  // Every panel has the same scales, so that the regimes compare at a glance.
  const bool anyBand = std::any_of(regimeBands_.begin(), regimeBands_.end(),
                                   [](const RegimeBands& regime) { return regime.band; });
  float firstAge = anyBand ? firstAge_ : 0.0f;
  float lastAge = anyBand ? lastAge_ : 1.0f;
  if (lastAge <= firstAge) {
    firstAge -= 1.0f;
    lastAge += 1.0f;
  }
  script += "set xrange [" + shortestText(firstAge) + ':' + shortestText(lastAge) + "]\n";
  const auto topOf = [](double top) { return number(top > 0.0 ? top * 1.05 : 1.0); };

  const int height = bandsHeight(regimes_.size());
  const int rowSpace =
      (height - bandsTitleHeight) / static_cast<int>(std::max<std::size_t>(regimes_.size(), 1));
  for (std::size_t r = 0; r < regimes_.size(); ++r) {
    const RegimeBands& regime = regimeBands_[r];
    const std::string_view colour = colourOf(r);
    const std::string fill = paleColourOf(colour);
    // Each regime has a row: volume on the left, MAI on the right, and its legend beyond.
    const int rowTop = bandsTitleHeight + static_cast<int>(r) * rowSpace;
    const double top = 1.0 - (rowTop + 40.0) / height;
    const double bottom = 1.0 - (rowTop + rowSpace - 65.0) / height;
    const auto panel = [&](double left, double right, std::string_view measure,
                           std::string_view label, int low, int high, int medianColumn,
                           double topValue, bool legend) {
      script += margins(left, right, top, bottom) + labels(label);
      script += "set title " + gnuplotString(regimes_[r] + ": " + std::string(measure)) + "\n";
      script += "set yrange [0:" + topOf(topValue) + "]\n";
      if (!regime.band) {
        script +=
            "unset key\n"
            "set label 1 'no yield rows' at graph 0.5, 0.5 center\n"
            "plot NaN notitle\n"
            "unset label 1\n";
        return;
      }
      script += legend ? keyAt(0.765, top) : "unset key\n";
      std::vector<std::string> elements{
          data + " index " + std::to_string(*regime.band) + " using 1:" + std::to_string(low) +
          ':' + std::to_string(high) + " with filledcurves fillcolor rgb " + gnuplotString(fill) +
          " fillstyle solid 1.0 noborder " +
          (legend ? "title " + gnuplotString("10–90 % of the stands") : std::string("notitle"))};
      for (std::string& element : lineElements(data, regime.median, medianColumn, colour, "2")) {
        elements.push_back(std::move(element));
      }
      if (legend) {
        elements.push_back(keyEntry(regimes_[r] + ": median", colour, 1, "2"));
        if (regime.median.dashed) {
          elements.push_back(keyEntry("dashed: most stands with a caution", colour, 2, "2"));
        }
      }
      script += plotCommand(elements);
    };
    panel(0.075, 0.37, "volume", volumeLabel, 2, 3, 2, topVolume_, false);
    panel(0.455, 0.75, "MAI", maiLabel, 4, 5, 3, topMai_, true);
  }
  return script;
}

}  // namespace radiata
