// A single-precision value as the shortest text that reads back as the same value: "17.51862",
// "800", "1e+10". The text is std::to_chars's, character for character; the values a yield table
// holds are written without it, on whole numbers.
#pragma once

namespace radiata {

// The room writeShortest needs at `out`: its longest text, "-1.17549435e-38", has 15 characters,
// and it may overwrite a few more past the end of a text.
constexpr int shortestTextRoom = 24;

// Writes the text at `out`, which has shortestTextRoom characters of room, and returns its end.
char* writeShortest(char* out, float value);

// The same text by std::to_chars alone, for what the quick way does not cover.
char* writeShortestByLibrary(char* out, float value);

}  // namespace radiata
