/*
 * Sets SIGPIPE to be ignored, and later puts back its default action and raises it to end the
 * process.
 */
#include "batch/broken_pipe.h"

#include <pthread.h>
#include <unistd.h>

#include <csignal>

namespace radiata {

bool ignoreBrokenPipe() {
  struct sigaction ignored {};
  ignored.sa_handler = SIG_IGN;
  sigemptyset(&ignored.sa_mask);
  struct sigaction before {};
  ::sigaction(SIGPIPE, &ignored, &before);
  return before.sa_handler == SIG_DFL;
}

void endByBrokenPipe() {
  std::signal(SIGPIPE, SIG_DFL);
  // While blocked, the signal would stay pending and raise would return.
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, SIGPIPE);
  ::pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
  std::raise(SIGPIPE);
  ::_exit(128 + SIGPIPE);  // only if the signal did not end the program
}

}  // namespace radiata
