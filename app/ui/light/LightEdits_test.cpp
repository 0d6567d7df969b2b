#include "app/ui/light/LightEdits.h"

#include <gtest/gtest.h>

namespace tessaro::light {
namespace {

constexpr int kAreas = 0x0801;  // brightness and colour areas

TEST(LightEditsTest, EachColourAreaKeepsItsOwnPlace) {
  LightSetting setting;
  setting.brightness = 3;
  setting.speed = 2;
  setting.config_func = kAreas;
  for (int area = 1; area <= kColourAreas; ++area) StoreAreaColour(setting, area, area);
  for (int area = 1; area <= kColourAreas; ++area) EXPECT_EQ(AreaColour(setting, area), area);
  // Area 1 and area 6 no longer share a nibble, and the sliders keep theirs.
  StoreAreaColour(setting, 6, 0);
  EXPECT_EQ(AreaColour(setting, 1), 1);
  EXPECT_EQ(SliderValue(setting.brightness, kAreas), 3);
  EXPECT_EQ(SliderValue(setting.speed, kAreas), 2);
  EXPECT_EQ(setting.direction, 0x32);
  EXPECT_EQ(setting.colorindex, 0x54);
  EXPECT_EQ(AreaColour(setting, 7), 0);
}

TEST(LightEditsTest, SlidersLeaveTheAreaNibbles) {
  EXPECT_EQ(WithSliderValue(0x53, 1, kAreas), 0x51);
  // Without areas the slider owns the whole field.
  EXPECT_EQ(WithSliderValue(0x53, 1, 0x0003), 1);
  EXPECT_EQ(SliderValue(0x53, 0x0003), 0x53);
}

TEST(LightEditsTest, DirectionButtonsShowWhatTheyStore) {
  for (bool second : {false, true}) {
    for (Direction button :
         {Direction::kLeft, Direction::kRight, Direction::kUp, Direction::kDown}) {
      const int stored = DirectionValue(button, second);
      EXPECT_TRUE(Selects(button, stored, second)) << static_cast<int>(button) << second;
    }
  }
  EXPECT_EQ(DirectionValue(Direction::kLeft, false), 0);
  EXPECT_EQ(DirectionValue(Direction::kRight, false), 1);
  EXPECT_EQ(DirectionValue(Direction::kLeft, true), 1);
  EXPECT_EQ(DirectionValue(Direction::kRight, true), 2);
  EXPECT_FALSE(Selects(Direction::kUp, DirectionValue(Direction::kDown, true), true));
}

TEST(LightEditsTest, ChannelTextIsHeldToAByte) {
  const struct {
    const char* text;
    int value;
  } cases[] = {{"0", 0},  {"128", 128}, {"255", 255}, {"256", 255}, {"99999999999", 255},
               {"-4", 0}, {"", 0},      {"abc", 0},   {" 17", 17},  {"12x", 12}};
  for (const auto& c : cases) EXPECT_EQ(ChannelFromText(c.text), c.value) << c.text;
}

}  // namespace
}  // namespace tessaro::light
