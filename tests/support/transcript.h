// Golden transcripts of whole dialogues. A transcript file reads as the dialogue does in a file:
// every line of output as it is written, and each reply written after its prompt between « and »
// (the reply itself is not part of the output when it comes from a file). Inside « » a backslash
// starts an escape: \\, \t, \r or \xHH. Lines at the top that start with "#" are comments; one
// of them may say "# exit status N" (0 when none does).
//
// The banner that starts every run is not repeated in each file: it is checked against
// banner.txt, and the transcript holds what follows it.
#pragma once

#include <string>

namespace radiata::testing {

struct Transcript {
  std::string input;           // the replies, one per line
  std::string expectedOutput;  // with CR LF line ends, as written to a file
  int exitStatus = 0;
};

Transcript parseTranscript(const std::string& text);

// Reads a whole file; throws std::runtime_error when it cannot be read.
std::string readFile(const std::string& path);

// Turns LF line ends into CR LF.
std::string withCrLf(const std::string& text);

}  // namespace radiata::testing
