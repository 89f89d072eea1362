#include "batch/plot.h"

#include <algorithm>
#include <cctype>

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

}  // namespace

std::optional<PlotFormat> plotFormatOf(const std::filesystem::path& file) {
  const std::string extension = lowerCase(file.extension().string());
  if (extension == ".svg") return PlotFormat::svg;
  if (extension == ".png") return PlotFormat::png;
  return std::nullopt;
}

void appendPlotTitle(std::string& out, std::string_view standId, std::string_view regime) {
  // The title is a double-quoted string of the data file, which has no way to hold a double quote
  // or a line end: those become a single quote and a blank.
  std::string title = std::string(standId) + " / " + std::string(regime);
  for (char& c : title) {
    if (c == '"') c = '\'';
    if (c == '\n' || c == '\r') c = ' ';
  }
  out += '"' + title + "\"\n";
}

void appendPlotPoint(std::string& out, const YieldRow& row) {
  // An age of 0 or less has no MAI: the missing value leaves a gap in its line.
  out += shortestText(row.age) + ' ' + shortestText(row.volume) + ' ' +
         (row.mai ? shortestText(*row.mai) : "?") + '\n';
}

void endPlotBlock(std::string& out) { out += "\n\n"; }

std::string plotScript(PlotFormat format, const std::filesystem::path& dataFile,
                       const std::filesystem::path& output, bool anyBlock) {
  std::string script = "set encoding utf8\nset datafile missing '?'\n";
  if (format == PlotFormat::svg) {
    script += "set terminal svg size 1100,900 dynamic noenhanced background rgb 'white'\n";
  } else {
    // The cairo terminal draws smoother lines; the older one serves where it is missing.
    script +=
        "if (strstrt(GPVAL_TERMINALS, 'pngcairo') > 0) {\n"
        "  set terminal pngcairo size 1100,900 noenhanced\n"
        "} else {\n"
        "  set terminal png size 1100,900 noenhanced\n"
        "}\n";
  }
  script += "set output " + gnuplotString(output.string()) + "\n";
  // Both panels share their left and right margins, so that their age axes line up; the legend
  // stands to the right of the upper one.
  script +=
      "set multiplot\n"
      "set lmargin at screen 0.08\n"
      "set rmargin at screen 0.72\n"
      "set grid\n"
      "set key outside right top noautotitle font ',9'\n"
      "set xlabel 'Age (years)'\n";
  if (!anyBlock) {
    // gnuplot refuses a data file with no points: the panels are drawn empty.
    script +=
        "set xrange [0:1]\n"
        "set yrange [0:1]\n"
        "set label 'no yield rows' at graph 0.5, 0.5 center\n";
  }
  const auto panel = [&](std::string_view top, std::string_view bottom, std::string_view label,
                         std::string_view column, std::string_view legend) {
    script += "set tmargin at screen " + std::string(top) + "\n";
    script += "set bmargin at screen " + std::string(bottom) + "\n";
    script += "set ylabel " + gnuplotString(label) + "\n";
    if (anyBlock) {
      script += "plot for [i=0:*] " + gnuplotString(dataFile.string()) +
                " index i using 1:" + std::string(column) +
                // Colours repeat after eight lines; dashes tell the next eight apart.
                " with lines linetype (i+1) dashtype 1+(i/8)%5 linewidth 1.5 " +
                std::string(legend) + "\n";
    } else {
      script += "plot NaN\n";
    }
  };
  panel("0.97", "0.58", "Volume (m³/ha)", "2", "title columnheader(1)");
  panel("0.48", "0.09", "MAI (m³/ha/yr)", "3", "notitle");
  script += "unset multiplot\nset output\n";
  return script;
}

}  // namespace radiata
