#include "platform/hid/SimulatedKeyboards.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace platform {
namespace {

TEST(SimulatedKeyboards, ModelsFromTextKeepsOrderAndSkipsWhatIsNoType) {
  const struct {
    std::optional<std::string> text;
    std::vector<int> types;
  } cases[] = {
      {std::nullopt, {201}},
      {"", {201}},
      {"101", {101}},
      {"201,101", {201, 101}},
      {" 101 , 201 ,101", {101, 201}},
      {"abc,-5,0,12x,101", {101}},
      {"abc", {201}},
      {"99999999999", {201}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SimulatedKeyboards::ModelsFromText(c.text), c.types) << c.text.value_or("(unset)");
  }
}

// Two models plugged in at once: each lists its own two collections, opens
// by its own paths and logs with its own tag, so a test can tell which
// keyboard took a report; a model without ids is not plugged in.
TEST(SimulatedKeyboards, EachModelHasItsOwnInterfacesAndLogLines) {
  FakeClock clock;
  const auto log = std::filesystem::temp_directory_path() /
                   ("tessaro-sims-" +
                    std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + ".log");
  std::filesystem::remove(log);
  const SimulationLog sim_log(log.string(), clock);
  bool second_plugged = true;
  SimulatedKeyboards keyboards(
      {201, 101},
      [&](int type) -> std::optional<SimulatedKeyboard::Ids> {
        if (type == 201) return SimulatedKeyboard::Ids{0x3F2A, 0x0701};
        if (type == 101 && second_plugged) return SimulatedKeyboard::Ids{0x3F2A, 0x0601};
        return std::nullopt;
      },
      sim_log, clock);

  const std::vector<HidInterfaceInfo> found = keyboards.Enumerate();
  ASSERT_EQ(found.size(), 4u);
  EXPECT_EQ(found[0].IdentityText(), "HID#VID_3F2A&PID_0701&MI_02");
  EXPECT_EQ(found[3].IdentityText(), "HID#VID_3F2A&PID_0601&MI_03");
  EXPECT_NE(found[1].path, found[3].path);

  const uint8_t frame[4] = {0x00, 0xF1, 0x3C, 0x00};
  clock.Advance(Milliseconds(2033));
  std::unique_ptr<HidDevice> stream = keyboards.Open(found[3].path);
  ASSERT_TRUE(stream);
  EXPECT_EQ(stream->Write(frame), 4);
  std::unique_ptr<HidDevice> command = keyboards.Open(found[0].path);
  ASSERT_TRUE(command);
  EXPECT_EQ(command->Write(frame), 4);
  EXPECT_EQ(keyboards.Open("sim:hidraw7"), nullptr);

  second_plugged = false;
  EXPECT_EQ(keyboards.Enumerate().size(), 2u);

  std::ifstream in(log);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(),
            "2.033 MI_03:101 output 00 F1 3C 00\n"
            "2.033 MI_02 output 00 F1 3C 00\n");
  std::filesystem::remove(log);
}

}  // namespace
}  // namespace platform
