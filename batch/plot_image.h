// The image gnuplot draws, as it comes from its standard output: its end kept, to tell whether
// gnuplot wrote the whole image.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "batch/plot.h"

namespace radiata {

struct ImageEnd {
  std::size_t size = 0;  // bytes in all
  std::string last;      // the last few of them
};

void addToImage(ImageEnd& end, std::string_view piece);

// Whether an image that ends so is whole: a PNG ends with its empty IEND chunk, an SVG with its
// closing </svg> tag (and perhaps a line end).
bool isWholeImage(PlotFormat format, const ImageEnd& end);

}  // namespace radiata
