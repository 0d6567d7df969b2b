// The floor under the key path as compare.py measures it through the running
// program: lines read from a FIFO on one thread, each appended to a log file
// with its own open, write and close, as the simulation's log does, and no
// other work. Timed by the same probe (FIFO write to the line seen through
// inotify), the gap between the program's figure and this one is what the key
// filter, its thread hand-offs and the key's assignment add.
// Usage: LineRelay <fifo> <log>   (ends when the FIFO's last writer closes)
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: LineRelay <fifo> <log>\n");
    return 2;
  }
  const int in = open(argv[1], O_RDONLY | O_CLOEXEC);
  if (in < 0) {
    std::perror(argv[1]);
    return 1;
  }
  char buffer[256];
  ssize_t got = 0;
  while ((got = read(in, buffer, sizeof buffer)) > 0) {
    const std::string line = "0.000 RELAY " + std::string(buffer, static_cast<size_t>(got));
    const int out = open(argv[2], O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (out < 0) return 1;
    const bool whole = write(out, line.data(), line.size()) == static_cast<ssize_t>(line.size());
    close(out);
    if (!whole) return 1;
  }
  close(in);
  return 0;
}
