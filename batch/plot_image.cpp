#include "batch/plot_image.h"

namespace radiata {

namespace {

// Enough for the end of either format.
constexpr std::size_t keptBytes = 16;

// The IEND chunk: no data, its type, and its check value.
constexpr std::string_view pngEnd("\0\0\0\0IEND\xae\x42\x60\x82", 12);

}  // namespace

void addToImage(ImageEnd& end, std::string_view piece) {
  end.size += piece.size();
  if (piece.size() > keptBytes) piece.remove_prefix(piece.size() - keptBytes);
  end.last += piece;
  if (end.last.size() > keptBytes) end.last.erase(0, end.last.size() - keptBytes);
}

bool isWholeImage(PlotFormat format, const ImageEnd& end) {
  std::string_view last = end.last;
  if (format == PlotFormat::png) return last.ends_with(pngEnd);
  while (!last.empty() && (last.back() == '\n' || last.back() == '\r')) last.remove_suffix(1);
  return last.ends_with("</svg>");
}

}  // namespace radiata
