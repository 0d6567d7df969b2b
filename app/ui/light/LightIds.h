#pragma once
// Control identifiers of the light page (70 to 204).
namespace tessaro::light {

enum Id : unsigned {
  kBacking = 70,
  kModeList = 71,
  kPicture = 72,
  kSettingsBacking = 73,
  kBrightnessLabel = 74,
  kBrightness = 75,
  kSpeedLabel = 76,
  kSpeed = 77,
  kDirectionLabel = 78,
  kLeft = 79,
  kRight = 80,
  kUp = 81,
  kDown = 82,
  kPalette1Label = 83,
  kPalette1First = 84,  // the colourful button, then seven colours to 91
  kPalette2Label = 92,
  kPalette2First = 93,  // black, then seven colours to 100
  kPalette3Label = 101,
  kPalette3First = 102,  // the colourful button, then seven colours to 109
  kSlotList = 110,
  kApply = 111,
  kColourButton = 112,
  kColourful = 113,
  kColourLabel = 114,
  kRgbBacking = 115,
  kWheel = 116,
  kRedLabel = 117,
  kRed = 120,
  kRedEdit = 123,
  kDefaultColourFirst = 126,  // to 134
  kMusicLabelFirst = 135,     // labels on the odd identifiers to 149
  kForeground = 136,
  kAmplitude = 138,
  kBackground = 140,
  kBackgroundBrightness = 142,
  kSource = 144,
  kGain = 146,
  kRefresh = 148,
  kMusicColourFirst = 150,  // to 156
  kAreaFirst = 157,         // per area: a label, then seven colour buttons
  kLast = 204,
};

inline constexpr int kPaletteSize = 8;
inline constexpr int kDefaultColours = 9;
inline constexpr int kMusicColours = 7;
inline constexpr int kAreaSize = 8;  // label and seven buttons
inline constexpr int kAreaColours = 7;

}  // namespace tessaro::light
