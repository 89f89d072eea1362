// The plot of volume and mean annual increment against age: its data, one block per stand and
// regime, and the gnuplot script that draws it.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "yield_table/yield_row.h"

namespace radiata {

enum class PlotFormat { svg, png };

// The format the plot file's extension asks for (.svg or .png, in either case); none for another.
std::optional<PlotFormat> plotFormatOf(const std::filesystem::path& file);

// A block of the plot's data: a line with its legend title, then one line per yield row (age,
// volume, MAI), then two empty lines. The `before` and `after` rows of a thinning share an age, so
// the line drawn through them drops at the thinning.
void appendPlotTitle(std::string& out, std::string_view standId, std::string_view regime);
void appendPlotPoint(std::string& out, const YieldRow& row);
void endPlotBlock(std::string& out);

// The gnuplot script that draws every block of `dataFile` into `output`: volume above, MAI below,
// one colour per stand and regime. With no block at all (`anyBlock` false) the panels are empty.
std::string plotScript(PlotFormat format, const std::filesystem::path& dataFile,
                       const std::filesystem::path& output, bool anyBlock);

}  // namespace radiata
