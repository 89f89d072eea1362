#include "transcript.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace radiata::testing {
namespace {

const std::string replyOpen = "\xC2\xAB";   // «
const std::string replyClose = "\xC2\xBB";  // »

std::string unescape(const std::string& reply) {
  std::string bytes;
  for (std::size_t i = 0; i < reply.size(); ++i) {
    if (reply[i] != '\\' || i + 1 == reply.size()) {
      bytes.push_back(reply[i]);
      continue;
    }
    const char kind = reply[++i];
    if (kind == 't') {
      bytes.push_back('\t');
    } else if (kind == 'r') {
      bytes.push_back('\r');
    } else if (kind == 'x' && i + 2 < reply.size()) {
      bytes.push_back(static_cast<char>(std::stoi(reply.substr(i + 1, 2), nullptr, 16)));
      i += 2;
    } else {
      bytes.push_back(kind);
    }
  }
  return bytes;
}

}  // namespace

Transcript parseTranscript(const std::string& text) {
  Transcript transcript;
  std::istringstream lines(text);
  std::string line;
  bool inHeader = true;
  while (std::getline(lines, line)) {
    if (inHeader && line.rfind("#", 0) == 0) {
      const std::string exitMark = "# exit status ";
      if (line.rfind(exitMark, 0) == 0)
        transcript.exitStatus = std::stoi(line.substr(exitMark.size()));
      continue;
    }
    inHeader = false;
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
  std::ifstream file(path, std::ios::binary);
  if (!file) throw std::runtime_error("cannot read " + path);
  std::ostringstream contents;
  contents << file.rdbuf();
  return contents.str();
}

std::string withCrLf(const std::string& text) {
  std::string result;
  for (char c : text) {
    if (c == '\n') result.push_back('\r');
    result.push_back(c);
  }
  return result;
}

}  // namespace radiata::testing
