/*
 * Turns golden transcript text into the replies a run reads and the output it should write, and
 * reports where a real run departs from that. Reading goes from a directory and a name through the
 * file's text to the parser, which separates each reply from its prompt and decodes its escapes.
 * Comparing puts the banner before the parsed output, finds the first differing byte and traces it
 * back to a line of the banner or of the transcript file. That tracing relies on the parser giving
 * one line of output for each line of the file after the header. The functions share no changing
 * state.
 */
#include "tests/support/transcript.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace radiata::testing {
namespace {

const std::string replyOpen = "\xC2\xAB";   // «
const std::string replyClose = "\xC2\xBB";  // »

// The cast matters because isxdigit is undefined for negative values, which bytes of UTF-8
// characters are where char is signed.
bool isHexDigit(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }

std::string unescape(const std::string& reply) {
  std::string bytes;
  for (std::size_t i = 0; i < reply.size(); ++i) {
    if (reply[i] != '\\') {
      bytes.push_back(reply[i]);
      continue;
    }
    // A backslash that ends the reply yields '\0' here, which matches no escape and so reaches the
    // throw.
    const char kind = i + 1 < reply.size() ? reply[++i] : '\0';
    if (kind == '\\') {
      bytes.push_back('\\');
    } else if (kind == 't') {
      bytes.push_back('\t');
    } else if (kind == 'r') {
      bytes.push_back('\r');
    } else if (kind == 'x' && i + 2 < reply.size() && isHexDigit(reply[i + 1]) &&
               isHexDigit(reply[i + 2])) {
      // For \x1b, `i` stands on the 'x': the two digits after it give the byte 0x1B, and `i` then
      // moves to the last digit so that the loop goes on after it.
      bytes.push_back(static_cast<char>(std::stoi(reply.substr(i + 1, 2), nullptr, 16)));
      i += 2;
    } else {
      throw std::invalid_argument("the reply \"" + reply + "\" has an escape that is none of " +
                                  "\\\\, \\t, \\r and \\xHH");
    }
  }
  return bytes;
}

std::size_t lineCount(const std::string& text, std::size_t end) {
  return static_cast<std::size_t>(std::count(text.begin(), text.begin() + end, '\n'));
}

// The line of `text` that starts at `start`, its line end included, with every byte that is not
// printable ASCII shown as an escape; or "end of output" when there is none.
std::string shownLine(const std::string& text, std::size_t start) {
  if (start >= text.size()) return "end of output";
  // Without a further line end, find gives npos and the minimum picks the last byte, so an
  // unfinished last line is shown to its end.
  const std::size_t end = std::min(text.find('\n', start), text.size() - 1) + 1;
  std::string shown = "\"";
  for (const char c : text.substr(start, end - start)) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\r') {
      shown += "\\r";
    } else if (c == '\n') {
      shown += "\\n";
    } else if (c == '\t') {
      shown += "\\t";
    } else if (c == '\\' || c == '"') {
      shown += {'\\', c};
    } else if (byte >= 0x20 && byte < 0x7F) {
      shown += c;
    } else {
      const char* digits = "0123456789abcdef";
      shown += {'\\', 'x', digits[byte >> 4], digits[byte & 0xF]};
    }
  }
  return shown + "\"";
}

}  // namespace

Transcript parseTranscript(const std::string& text) {
  Transcript transcript;
  std::istringstream lines(text);
  std::string line;
  bool inHeader = true;
  while (std::getline(lines, line)) {
    // Only the unbroken run of "#" lines at the top is the header; after the first other line,
    // even an empty one, a line starting with "#" is output.
    if (inHeader && line.rfind("#", 0) == 0) {
      const std::string exitMark = "# exit status ";
      if (line.rfind(exitMark, 0) == 0)
        transcript.exitStatus = std::stoi(line.substr(exitMark.size()));
      ++transcript.commentLines;
      continue;
    }
    inHeader = false;
    // A reply counts only when its closing mark ends the line. "Age? «25»" adds "25" and LF to the
    // input and leaves "Age? " with CR LF as output; a line with an opening mark alone stays
    // output as it is.
    const std::size_t open = line.find(replyOpen);
    if (open != std::string::npos && line.size() >= replyClose.size() &&
        line.compare(line.size() - replyClose.size(), replyClose.size(), replyClose) == 0) {
      const std::size_t start = open + replyOpen.size();
      transcript.input += unescape(line.substr(start, line.size() - replyClose.size() - start));
      transcript.input += '\n';
      line.erase(open);
    }
    transcript.expectedOutput += line;
    transcript.expectedOutput += "\r\n";
  }
  return transcript;
}

std::string readFile(const std::string& path) {
  // Binary mode keeps the line ends as they are in the file.
  std::ifstream file(path, std::ios::binary);
  if (!file) throw std::runtime_error("cannot read " + path);
  std::ostringstream contents;
  contents << file.rdbuf();
  return contents.str();
}

// The text must have bare LF line ends: a CR LF already there would become CR CR LF.
std::string withCrLf(const std::string& text) {
  std::string result;
  for (char c : text) {
    if (c == '\n') result.push_back('\r');
    result.push_back(c);
  }
  return result;
}

std::vector<std::string> transcriptNames(const std::string& directory) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(directory)) {
    if (entry.is_regular_file() && entry.path().extension() == ".transcript")
      names.push_back(entry.path().stem().string());
  }
  // A directory iterator gives entries in no specified order, so sorting keeps the list the same
  // from run to run.
  std::sort(names.begin(), names.end());
  return names;
}

Transcript readTranscript(const std::string& directory, const std::string& name) {
  return parseTranscript(readFile(directory + "/" + name + ".transcript"));
}

std::string testNameFor(const std::string& transcriptName) {
  std::string name = transcriptName;
  std::replace_if(
      name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); },
      '_');
  return name;
}

std::string expectedRun(const Transcript& transcript, const std::string& banner) {
  return withCrLf(banner) + transcript.expectedOutput;
}

std::string runDifference(const Transcript& transcript, const std::string& banner,
                          const std::string& output, int exitStatus) {
  const std::string expected = expectedRun(transcript, banner);
  std::string difference;
  if (output != expected) {
    // When one text is the beginning of the other, `at` is the length of the shorter one.
    const std::size_t at = static_cast<std::size_t>(
        std::mismatch(expected.begin(), expected.end(), output.begin(), output.end()).first -
        expected.begin());
    // Both texts are the same up to `at`, so the differing line starts at the same place in each.
    const std::size_t lineEnd = at == 0 ? std::string::npos : expected.rfind('\n', at - 1);
    const std::size_t lineStart = lineEnd == std::string::npos ? 0 : lineEnd + 1;
    const std::size_t line = lineCount(expected, lineStart);
    const std::size_t bannerLines = lineCount(banner, banner.size());
    const std::string where =
        line < bannerLines ? "banner line " + std::to_string(line + 1)
                           : "transcript line " +
                                 std::to_string(transcript.commentLines + 1 + (line - bannerLines));
    difference += "output differs at " + where + " (" + std::to_string(output.size()) +
                  " bytes written, " + std::to_string(expected.size()) + " expected):\n" +
                  "  expected " + shownLine(expected, lineStart) + "\n" + "  written  " +
                  shownLine(output, lineStart) + "\n";
  }
  if (exitStatus != transcript.exitStatus) {
    difference += "exit status " + std::to_string(exitStatus) + ", expected " +
                  std::to_string(transcript.exitStatus) + "\n";
  }
  return difference;
}

}  // namespace radiata::testing
