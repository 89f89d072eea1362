#include "batch/leftovers.h"

#include <pthread.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <string>
#include <thread>
#include <vector>

namespace radiata {

namespace {

// How a stop works. The three signals are blocked on every thread: the main thread blocks them
// before it starts any other, and each thread started later (the threads growing stands) takes
// its mask from the thread that starts it. No handler runs, then: a thread of its own waits for
// them with sigwait and, on one, does the whole clean-up as ordinary code: it takes the lock and
// keeps it, so that from then on no file is made or put in place and gnuplot is neither started
// nor reaped by anyone else; it kills gnuplot and waits for it to end (it could write its output
// again otherwise), removes the files registered, and ends the program by the signal. The other
// threads need not notice anything: the whole process ends with them wherever they are, and what
// they were writing was only ever in the temporary files just removed.
struct Registry {
  std::recursive_mutex mutex;
  std::vector<std::string> files;
  pid_t child = -1;
};

// Never destroyed: the stop may come while the program's static objects are being destroyed.
Registry& registry() {
  static Registry* const kept = new Registry;
  return *kept;
}

[[noreturn]] void stopBy(int number) {
  Registry& r = registry();
  r.mutex.lock();  // never given back
  if (r.child > 0) {
    ::kill(r.child, SIGKILL);
    while (::waitpid(r.child, nullptr, 0) < 0 && errno == EINTR) {
    }
  }
  for (const std::string& file : r.files) ::unlink(file.c_str());

  // The default action, delivered to this thread alone once it is no longer blocked here.
  std::signal(number, SIG_DFL);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, number);
  std::raise(number);
  ::pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
  ::_exit(128 + number);  // only if the signal did not end the program
}

}  // namespace

Leftovers::Leftovers() : lock_(registry().mutex) {}

void Leftovers::addFile(const std::filesystem::path& path) { registry().files.push_back(path); }

void Leftovers::forgetFile(const std::filesystem::path& path) {
  std::vector<std::string>& files = registry().files;
  const auto found = std::find(files.begin(), files.end(), path.string());
  if (found != files.end()) files.erase(found);
}

void Leftovers::addChild(pid_t pid) { registry().child = pid; }

void Leftovers::forgetChild(pid_t pid) {
  if (registry().child == pid) registry().child = -1;
}

void stopOnSignals() {
  sigset_t stopping;
  sigemptyset(&stopping);
  bool any = false;
  for (const int number : {SIGINT, SIGTERM, SIGHUP}) {
    // A signal ignored from the start (nohup, a background job) stays ignored.
    struct sigaction now {};
    if (::sigaction(number, nullptr, &now) == 0 && now.sa_handler != SIG_IGN) {
      sigaddset(&stopping, number);
      any = true;
    }
  }
  if (!any) return;
  ::pthread_sigmask(SIG_BLOCK, &stopping, nullptr);
  std::thread([stopping] {
    int number = 0;
    int failed = 0;
    while ((failed = ::sigwait(&stopping, &number)) == EINTR) {
    }
    if (failed == 0) stopBy(number);
  }).detach();
}

}  // namespace radiata
