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
#include <vector>

namespace radiata::testing {

struct Transcript {
  std::string input;           // the replies, one per line
  std::string expectedOutput;  // with CR LF line ends, as written to a file
  int exitStatus = 0;
  int commentLines = 0;  // the "#" lines at the top, before the first line of output
};

// Throws std::invalid_argument on an escape that is none of the four.
Transcript parseTranscript(const std::string& text);

// Reads a whole file; throws std::runtime_error when it cannot be read.
std::string readFile(const std::string& path);

// Turns LF line ends into CR LF.
std::string withCrLf(const std::string& text);

// The names (without ".transcript") of the transcripts in `directory`, in order.
std::vector<std::string> transcriptNames(const std::string& directory);

// The transcript `name` in `directory`, read and parsed.
Transcript readTranscript(const std::string& directory, const std::string& name);

// The name made of letters, digits and underscores alone, as a test's name must be.
std::string testNameFor(const std::string& transcriptName);

// All that a run on the transcript's replies writes: the banner, given as banner.txt holds it
// (LF line ends), and then the transcript's output, all with CR LF line ends.
std::string expectedRun(const Transcript& transcript, const std::string& banner);

// How a run's output and exit status depart from the transcript's: empty when they match,
// otherwise the first line that differs (in the banner or in the transcript file, by its line
// number there) as expected and as written, and the exit status when it differs.
std::string runDifference(const Transcript& transcript, const std::string& banner,
                          const std::string& output, int exitStatus);

}  // namespace radiata::testing
