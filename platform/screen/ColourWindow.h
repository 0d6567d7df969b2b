#pragma once
// A plain window of one colour on an X display, kept above the others, for
// tests and benchmarks that need something known on the screen (the screen
// light's end-to-end test puts one over half of the screen).
#include <cstdint>
#include <string>

namespace platform {

class ColourWindow {
 public:
  ColourWindow() = default;
  ~ColourWindow();
  ColourWindow(const ColourWindow&) = delete;
  ColourWindow& operator=(const ColourWindow&) = delete;

  // Shows the window at the rectangle in 0x00RRGGBB on the display ("" for
  // $DISPLAY) and waits until the server has drawn it. False when the display
  // cannot be opened.
  bool Show(const std::string& display, int x, int y, int width, int height, uint32_t rgb);
  // Another colour for the shown window, drawn before this returns.
  void SetColour(uint32_t rgb);

 private:
  // The server's pixel value of a colour.
  unsigned long PixelOf(uint32_t rgb) const;

  void* display_ = nullptr;  // ::Display*, kept out of the header
  unsigned long window_ = 0;
};

}  // namespace platform
