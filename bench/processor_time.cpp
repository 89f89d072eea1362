// processor_time IN OUT PROGRAM ARGS...: runs PROGRAM with its standard input from IN and its
// standard output to OUT (standard error to /dev/null), and prints the processor time it took in
// microseconds, as the kernel counts it for the child: "user system total status".
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: processor_time IN OUT PROGRAM [ARGS...]\n");
    return 2;
  }
  const pid_t child = fork();
  if (child == 0) {
    const int in = open(argv[1], O_RDONLY);
    const int out = open(argv[2], O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int err = open("/dev/null", O_WRONLY);
    if (in < 0 || out < 0 || err < 0) _exit(127);
    dup2(in, 0);
    dup2(out, 1);
    dup2(err, 2);
    execv(argv[3], argv + 3);
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  if (child < 0 || wait4(child, &status, 0, &usage) < 0) return 3;
  const long user = usage.ru_utime.tv_sec * 1000000L + usage.ru_utime.tv_usec;
  const long system = usage.ru_stime.tv_sec * 1000000L + usage.ru_stime.tv_usec;
  std::printf("%ld %ld %ld %d\n", user, system, user + system,
              WIFEXITED(status) ? WEXITSTATUS(status) : -1);
}
