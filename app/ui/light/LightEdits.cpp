#include "app/ui/light/LightEdits.h"

#include <algorithm>
#include <cctype>

#include "app/device/LightModeTemplate.h"

namespace tessaro::light {

namespace {

struct AreaPlace {
  int32_t LightSetting::*field;
  int shift;  // 0 for the low nibble, 4 for the high one
};

constexpr AreaPlace kAreaPlaces[kColourAreas] = {
    {&LightSetting::brightness, 4}, {&LightSetting::direction, 0},  {&LightSetting::direction, 4},
    {&LightSetting::colorindex, 0}, {&LightSetting::colorindex, 4}, {&LightSetting::speed, 4},
};

}  // namespace

void StoreAreaColour(LightSetting& setting, int area, int place) {
  if (area < 1 || area > kColourAreas) return;
  const AreaPlace& at = kAreaPlaces[area - 1];
  int32_t& field = setting.*at.field;
  field = (field & ~(0x0F << at.shift)) | ((place & 0x0F) << at.shift);
}

int AreaColour(const LightSetting& setting, int area) {
  if (area < 1 || area > kColourAreas) return 0;
  const AreaPlace& at = kAreaPlaces[area - 1];
  return (setting.*at.field >> at.shift) & 0x0F;
}

int SliderValue(int field, int config_func) {
  return (config_func & kLightColorAreas) != 0 ? field & 0x0F : field;
}

int WithSliderValue(int field, int value, int config_func) {
  if ((config_func & kLightColorAreas) == 0) return value;
  return (field & ~0x0F) | (value & 0x0F);
}

int DirectionValue(Direction button, bool second_generation) {
  switch (button) {
    case Direction::kLeft:
      return second_generation ? 1 : 0;
    case Direction::kRight:
      return second_generation ? 2 : 1;
    case Direction::kUp:
      return 2;
    case Direction::kDown:
      return 3;
  }
  return 0;
}

bool Selects(Direction button, int direction, bool second_generation) {
  switch (button) {
    case Direction::kLeft:
      return direction == DirectionValue(Direction::kLeft, second_generation);
    case Direction::kRight:
      return !Selects(Direction::kLeft, direction, second_generation);
    case Direction::kUp:
      return direction == DirectionValue(Direction::kUp, second_generation);
    case Direction::kDown:
      return !Selects(Direction::kUp, direction, second_generation);
  }
  return false;
}

int ChannelFromText(std::string_view text) {
  size_t at = 0;
  while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
  if (at < text.size() && text[at] == '-') return 0;
  if (at < text.size() && text[at] == '+') ++at;
  int value = 0;
  for (; at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])); ++at) {
    value = std::min(value * 10 + (text[at] - '0'), 256);
  }
  return std::clamp(value, 0, 255);
}

}  // namespace tessaro::light
