// run_measured COMMAND [ARGS...]: runs the command with its standard input and
// output on /dev/null (its errors stay on stderr) and prints one line:
//   wall_s=<seconds> cpu_s=<user+system seconds> maxrss_kb=<peak RSS> status=<exit>
// A command killed by a signal reports status 128+signal, as a shell would.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>

namespace {

double Seconds(const timeval& time) {
  return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fputs("Usage: run_measured COMMAND [ARGS...]\n", stderr);
    return 2;
  }
  auto start = std::chrono::steady_clock::now();
  pid_t child = fork();
  if (child < 0) {
    std::fprintf(stderr, "run_measured: fork failed: %s\n", std::strerror(errno));
    return 1;
  }
  if (child == 0) {
    int null = open("/dev/null", O_RDWR);
    if (null < 0 || dup2(null, STDIN_FILENO) < 0 || dup2(null, STDOUT_FILENO) < 0) _exit(126);
    close(null);
    execvp(argv[1], argv + 1);
    std::fprintf(stderr, "run_measured: cannot run %s: %s\n", argv[1], std::strerror(errno));
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  pid_t waited;
  do {
    waited = wait4(child, &status, 0, &usage);
  } while (waited < 0 && errno == EINTR);
  auto stop = std::chrono::steady_clock::now();
  if (waited < 0) {
    std::fprintf(stderr, "run_measured: wait failed: %s\n", std::strerror(errno));
    return 1;
  }
  int exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  std::printf("wall_s=%.6f cpu_s=%.6f maxrss_kb=%ld status=%d\n",
              std::chrono::duration<double>(stop - start).count(),
              Seconds(usage.ru_utime) + Seconds(usage.ru_stime), usage.ru_maxrss, exitStatus);
  return 0;
}
