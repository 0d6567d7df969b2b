#pragma once
// The field arithmetic of the light page, without controls: where the colour
// areas keep their colour, which direction value a button stands for, and
// what the R, G and B edits accept.
#include <cstdint>
#include <string_view>

#include "app/store/Records.h"

namespace tessaro::light {

// The six colour areas keep the place of the pressed colour (0 to 6) in a
// nibble each: area 1 in the high nibble of brightness, area 2 in the low and
// area 3 in the high nibble of direction, area 4 in the low and area 5 in the
// high nibble of colorindex, area 6 in the high nibble of speed.
constexpr int kColourAreas = 6;
void StoreAreaColour(LightSetting& setting, int area, int place);
// The place stored for the area (1 to 6); 0 outside.
int AreaColour(const LightSetting& setting, int area);

// Brightness and speed keep their value in the low nibble when the mode has
// colour areas (the high nibble belongs to an area); the value a slider shows.
int SliderValue(int field, int config_func);
// The field with the slider's value, keeping an area's nibble.
int WithSliderValue(int field, int value, int config_func);

// The direction buttons: which one a stored direction selects, and the value
// each stores. Second-generation keyboards count left and right from 1.
enum class Direction { kLeft, kRight, kUp, kDown };
int DirectionValue(Direction button, bool second_generation);
bool Selects(Direction button, int direction, bool second_generation);

// A colour channel typed into an edit: its leading decimal number held to 0
// to 255; empty or no number gives 0.
int ChannelFromText(std::string_view text);

// Colours are references 0x00BBGGRR.
constexpr uint32_t RgbColour(int red, int green, int blue) {
  return static_cast<uint32_t>(red & 0xFF) | static_cast<uint32_t>(green & 0xFF) << 8 |
         static_cast<uint32_t>(blue & 0xFF) << 16;
}
constexpr int RedOf(uint32_t colour) {
  return static_cast<int>(colour & 0xFF);
}
constexpr int GreenOf(uint32_t colour) {
  return static_cast<int>(colour >> 8 & 0xFF);
}
constexpr int BlueOf(uint32_t colour) {
  return static_cast<int>(colour >> 16 & 0xFF);
}

}  // namespace tessaro::light
