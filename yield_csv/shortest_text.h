// A single-precision value as the shortest text that reads back as the same value: "17.51862",
// "800", "1e+10", as std::to_chars writes it.
#pragma once

namespace radiata {

// The room writeShortest needs at `out`: its longest text, "-1.17549435e-38", has 15 characters.
constexpr int shortestTextRoom = 24;

// Writes the text at `out`, which has shortestTextRoom characters of room, and returns its end.
char* writeShortest(char* out, float value);

}  // namespace radiata
