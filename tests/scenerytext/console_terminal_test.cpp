// The console on a terminal: colours and screen clearing as ANSI sequences.
// The console runs in a child whose stdout and stderr are one pseudo-terminal.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "console.h"

namespace {

namespace console = scenery::console;

constexpr const char* kNoTerminal = "<no pseudo-terminal on this machine>";

// Runs `body` with both standard streams on a fresh pseudo-terminal and
// returns what the terminal received.
std::string OnTerminal(void (*body)()) {
  int master = posix_openpt(O_RDWR | O_NOCTTY);
  if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) return kNoTerminal;
  std::string slaveName = ptsname(master);
  pid_t child = fork();
  if (child == 0) {
    int slave = open(slaveName.c_str(), O_RDWR | O_NOCTTY);
    dup2(slave, STDOUT_FILENO);
    dup2(slave, STDERR_FILENO);
    body();
    console::Flush();
    std::exit(0);  // runs the colour reset at the end of the run
  }
  std::string seen;
  char chunk[512];
  auto drain = [&] {
    ssize_t got;
    while ((got = read(master, chunk, sizeof chunk)) > 0) {
      seen.append(chunk, static_cast<std::size_t>(got));
    }
  };
  // Reading fails while no end of the terminal is open in the child.
  int status = 0;
  while (waitpid(child, &status, WNOHANG) != child) drain();
  drain();
  close(master);
  return seen;
}

TEST(ConsoleTerminal, ColoursAreAnsiSequences) {
  std::string seen = OnTerminal([] {
    console::ClearScreen();
    console::SetTextColour(scenery::kYellow);
    console::Write("Processed:");
    console::SetTextColour(scenery::kWhite);
    console::Write("      3");
    console::SetTextColour(scenery::kYellow);
    console::WriteLine(" line(s)");
  });
  if (seen == kNoTerminal) GTEST_SKIP() << seen;
  // Yellow is bright yellow, white bright white; the terminal turns LF into CR LF.
  EXPECT_EQ(seen,
            "\x1b[2J\x1b[H\x1b[0;93mProcessed:\x1b[0;97m      3\x1b[0;93m line(s)\r\n\x1b[0m");
}

TEST(ConsoleTerminal, AnErrorLineShowsItsColourAgainOnTheSharedTerminal) {
  std::string seen = OnTerminal([] {
    console::SetTextColour(scenery::kLightGrey);
    console::WriteLine("a");
    console::SetTextColour(scenery::kLightRed);
    console::WriteErrorLine("b");
    console::SetTextColour(scenery::kLightGrey);
    console::WriteLine("c");
  });
  if (seen == kNoTerminal) GTEST_SKIP() << seen;
  EXPECT_EQ(seen, "\x1b[0;37ma\r\n\x1b[0;91mb\r\n\x1b[0;37mc\r\n\x1b[0m");
}

}  // namespace
