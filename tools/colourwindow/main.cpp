// tessaro-colour-window X Y WIDTH HEIGHT RRGGBB [RRGGBB MILLISECONDS]: shows a
// window of that colour at the rectangle of $DISPLAY's screen, writes "shown"
// when it is drawn and keeps it until the process is ended (tests and
// benchmarks put known colours on the screen with it). With a second colour
// the window changes between the two every so many milliseconds: a screen
// that never stands still.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "platform/screen/ColourWindow.h"

int main(int argc, char** argv) {
  if (argc != 6 && argc != 8) {
    std::fputs("usage: tessaro-colour-window X Y WIDTH HEIGHT RRGGBB [RRGGBB MILLISECONDS]\n",
               stderr);
    return 2;
  }
  const int x = std::atoi(argv[1]);
  const int y = std::atoi(argv[2]);
  const int width = std::atoi(argv[3]);
  const int height = std::atoi(argv[4]);
  const auto rgb = static_cast<uint32_t>(std::strtoul(argv[5], nullptr, 16));
  if (width <= 0 || height <= 0) {
    std::fputs("tessaro-colour-window: the size must be positive\n", stderr);
    return 2;
  }
  platform::ColourWindow window;
  if (!window.Show("", x, y, width, height, rgb)) {
    std::fputs("tessaro-colour-window: cannot open $DISPLAY\n", stderr);
    return 1;
  }
  std::puts("shown");
  std::fflush(stdout);
  // Until a signal ends the process; the server drops the window with the connection.
  if (argc == 6) {
    for (;;) std::this_thread::sleep_for(std::chrono::hours(1));
  }
  const uint32_t colours[] = {rgb, static_cast<uint32_t>(std::strtoul(argv[6], nullptr, 16))};
  const auto period = std::chrono::milliseconds(std::max(1, std::atoi(argv[7])));
  auto next = std::chrono::steady_clock::now();
  for (int turn = 1;; turn ^= 1) {
    next += period;
    std::this_thread::sleep_until(next);
    window.SetColour(colours[turn]);
  }
}
