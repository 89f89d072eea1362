// Runs every golden transcript in tests/transcripts through the program itself, as a script
// would: its standard input a file of the replies' bytes, its standard output a file, compared
// byte for byte with the banner and the transcript's output, and its exit status with the
// transcript's; and the program on an output it cannot write.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <thread>

#include "transcript.h"

extern char** environ;

namespace radiata::testing {
namespace {

const std::string transcriptDir = RADIATA_TRANSCRIPT_DIR;
const std::string program = RADIATA_EXECUTABLE;

// A run that takes longer than this has stopped waiting for its end of input.
constexpr auto runTimeLimit = std::chrono::seconds(30);

// A file of its own in the temporary directory, holding `contents` at first, and removed when it
// goes, however the test ends.
class ScratchFile {
 public:
  explicit ScratchFile(const std::string& contents = "") {
    std::string path = (std::filesystem::temp_directory_path() / "radiata-XXXXXX").string();
    const int fd = mkstemp(path.data());
    if (fd < 0) throw std::system_error(errno, std::generic_category(), "mkstemp " + path);
    close(fd);
    path_ = path;
    std::ofstream file(path_, std::ios::binary);
    file.write(contents.data(), static_cast<std::streamsize>(contents.size()));
    if (!file) throw std::runtime_error("cannot write " + path_);
  }
  ~ScratchFile() { unlink(path_.c_str()); }
  ScratchFile(const ScratchFile&) = delete;
  ScratchFile& operator=(const ScratchFile&) = delete;

  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// Where the program's standard output and error go: files by path (the error stays the test's
// when it has none), or no standard output at all.
struct Outputs {
  std::string output;
  std::string error;
  bool outputClosed = false;
};

// Runs the program with its standard input read from `input` and its outputs as `outputs` say,
// and gives its exit status once it has ended.
::testing::AssertionResult runProgram(const ScratchFile& input, const Outputs& outputs,
                                      int& exitStatus) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, input.path().c_str(), O_RDONLY, 0);
  if (outputs.outputClosed) {
    posix_spawn_file_actions_addclose(&actions, STDOUT_FILENO);
  } else {
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outputs.output.c_str(),
                                     O_WRONLY | O_TRUNC, 0);
  }
  if (!outputs.error.empty()) {
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, outputs.error.c_str(),
                                     O_WRONLY | O_TRUNC, 0);
  }
  char* const argv[] = {const_cast<char*>(program.c_str()), nullptr};
  pid_t pid = 0;
  const int error = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0) {
    return ::testing::AssertionFailure()
           << "cannot start " << program << ": " << std::strerror(error);
  }

  const auto deadline = std::chrono::steady_clock::now() + runTimeLimit;
  int status = 0;
  for (;;) {
    const pid_t ended = waitpid(pid, &status, WNOHANG);
    if (ended == pid) break;
    if (ended < 0 && errno != EINTR) {
      return ::testing::AssertionFailure() << "waitpid: " << std::strerror(errno);
    }
    if (std::chrono::steady_clock::now() > deadline) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      return ::testing::AssertionFailure()
             << "the program did not end within " << runTimeLimit.count() << " s";
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  if (!WIFEXITED(status)) {
    return ::testing::AssertionFailure() << "the program was ended by signal " << WTERMSIG(status);
  }
  exitStatus = WEXITSTATUS(status);
  return ::testing::AssertionSuccess();
}

class TranscriptOnFilesTest : public ::testing::TestWithParam<std::string> {};

TEST_P(TranscriptOnFilesTest, OutputAndExitStatusMatch) {
  const Transcript transcript = readTranscript(transcriptDir, GetParam());
  const ScratchFile input(transcript.input);
  const ScratchFile output;
  int exitStatus = -1;
  ASSERT_TRUE(runProgram(input, Outputs{output.path(), ""}, exitStatus));
  const std::string difference = runDifference(transcript, readFile(transcriptDir + "/banner.txt"),
                                               readFile(output.path()), exitStatus);
  EXPECT_TRUE(difference.empty()) << difference;
}

INSTANTIATE_TEST_SUITE_P(Program, TranscriptOnFilesTest,
                         ::testing::ValuesIn(transcriptNames(transcriptDir)),
                         [](const auto& info) { return testNameFor(info.param); });

// Output that cannot be written ends the program at the first failed write, with the cause on
// standard error and exit status 1, never a silent success.
TEST(OutputThatCannotBeWritten, IsReportedAndFails) {
  struct Case {
    const char* name;
    Outputs outputs;
    const char* message;
  };
  const ScratchFile error;
  const Case cases[] = {
      {"a full disk", {"/dev/full", error.path()}, "No space left on device"},
      {"a closed standard output", {"", error.path(), true}, "Bad file descriptor"},
  };
  const ScratchFile input("30,10,0\n1000\n20\n40\nS\nn\n");
  for (const Case& c : cases) {
    int exitStatus = -1;
    ASSERT_TRUE(runProgram(input, c.outputs, exitStatus)) << c.name;
    EXPECT_EQ(exitStatus, 1) << c.name;
    EXPECT_EQ(readFile(error.path()),
              std::string("radiata: cannot write the output: ") + c.message + "\n")
        << c.name;
  }
}

}  // namespace
}  // namespace radiata::testing
