// The width of the console: 80 columns. Output and the echo of a typed reply wrap after the last
// column on a terminal, whatever the terminal's own width; print zones and the fit rule count in
// it.
#pragma once

namespace radiata {

inline constexpr int lineWidth = 80;

}  // namespace radiata
