/*
 * Runs radiata-yield as a child process with its own directory, environment and standard streams,
 * and puts its end into words that tests can compare. The constructor spawns the child and keeps
 * its id in pid_; waitFor polls for the end and, once the child is reaped, sets pid_ to -1; the
 * destructor kills and reaps a child still held there. A test that signals the child must
 * therefore read pid() before waitFor returns a status. runToEnd takes that whole path in one
 * call, while contentsOf stands apart and reads a directory for comparison.
 */
#include "tests/batch/started_program.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <thread>

#include "tests/batch/programs.h"

extern char** environ;

namespace radiata::testing {

namespace {

// The test's environment with `changes` in place of the variables they name.
std::vector<std::string> environmentWith(const std::vector<std::string>& changes) {
  std::vector<std::string> result;
  for (char** variable = environ; *variable != nullptr; ++variable) {
    const std::string entry = *variable;
    // The name keeps its equals sign, so a change to TMPDIR= does not also drop a variable called
    // TMPDIR2.
    const std::string name = entry.substr(0, entry.find('=') + 1);
    bool replaced = false;
    for (const std::string& change : changes) replaced = replaced || change.starts_with(name);
    if (!replaced) result.push_back(entry);
  }
  result.insert(result.end(), changes.begin(), changes.end());
  return result;
}

// The pointers lead into the strings' own buffers, so the strings must outlive them unchanged. The
// null at the end marks where posix_spawn stops reading.
std::vector<char*> pointersTo(std::vector<std::string>& strings) {
  std::vector<char*> pointers;
  for (std::string& s : strings) pointers.push_back(s.data());
  pointers.push_back(nullptr);
  return pointers;
}

}  // namespace

StartedProgram::StartedProgram(const ProgramStart& start) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // File actions run in the order they are added: with the directory changed first, relative
  // stream paths are resolved inside it.
  if (!start.directory.empty()) {
    posix_spawn_file_actions_addchdir_np(&actions, start.directory.c_str());
  }
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, start.input.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, start.output.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, start.errors.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t all;
  sigfillset(&all);
  posix_spawnattr_setsigdefault(&attributes, &all);
  sigset_t none;
  sigemptyset(&none);
  posix_spawnattr_setsigmask(&attributes, &none);
  // Without these flags both signal sets would be ignored, and the child would inherit the test's
  // blocked and ignored signals.
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);

  std::vector<std::string> arguments{yieldProgram};
  arguments.insert(arguments.end(), start.arguments.begin(), start.arguments.end());
  std::vector<std::string> environment = environmentWith(start.environment);
  const int failed = posix_spawn(&pid_, yieldProgram.c_str(), &actions, &attributes,
                                 pointersTo(arguments).data(), pointersTo(environment).data());
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  // posix_spawn returns its error number instead of setting errno.
  if (failed != 0) {
    pid_ = -1;
    throw std::runtime_error("cannot start " + yieldProgram + ": " + std::strerror(failed));
  }
}

StartedProgram::~StartedProgram() {
  // An id of -1 or 0 would make kill signal a whole group of processes instead of one child.
  if (pid_ <= 0) return;
  kill(pid_, SIGKILL);
  waitpid(pid_, nullptr, 0);
}

std::optional<int> StartedProgram::waitFor(std::chrono::seconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < deadline) {
    int status = 0;
    const pid_t ended = waitpid(pid_, &status, WNOHANG);
    if (ended == pid_) {
      // A reaped id may be given to another process, which the destructor must not kill.
      pid_ = -1;
      return status;
    }
    // An interrupted call is tried again; any other error ends the wait early with no status.
    if (ended < 0 && errno != EINTR) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return std::nullopt;
}

std::string exitedWith(int exitStatus) { return "exit status " + std::to_string(exitStatus); }

std::string endedBy(int signal) { return "signal " + std::to_string(signal); }

// The raw status is not the exit status: on Linux exit status 2 arrives as 512, while a raw 2
// means ended by signal 2.
std::string endingOf(std::optional<int> waitStatus) {
  if (!waitStatus) return "no end";
  if (WIFEXITED(*waitStatus)) return exitedWith(WEXITSTATUS(*waitStatus));
  if (WIFSIGNALED(*waitStatus)) return endedBy(WTERMSIG(*waitStatus));
  return "wait status " + std::to_string(*waitStatus);
}

std::string runToEnd(const ProgramStart& start) {
  StartedProgram program(start);
  return endingOf(program.waitFor(std::chrono::seconds(60)));
}

std::vector<std::pair<std::string, std::string>> contentsOf(const ScratchDirectory& directory) {
  std::vector<std::pair<std::string, std::string>> contents;
  for (const std::string& name : directory.names()) {
    const std::filesystem::path path = directory.path(name);
    // Links are tested first because is_directory follows them and would report a link to a
    // directory as the directory itself.
    if (std::filesystem::is_symlink(path)) {
      contents.emplace_back(name, "-> " + std::filesystem::read_symlink(path).string());
    } else if (std::filesystem::is_directory(path)) {
      contents.emplace_back(name, "a directory");
    } else {
      contents.emplace_back(name, fileText(path));
    }
  }
  return contents;
}

}  // namespace radiata::testing
