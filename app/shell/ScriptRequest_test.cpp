#include "app/shell/ScriptRequest.h"

#include <gtest/gtest.h>

namespace tessaro {
namespace {

// Whatever a name or a path holds comes out as it went in, on one line.
TEST(ScriptRequestTest, WordsSurviveTheLineWhateverTheyHold) {
  const std::vector<std::vector<std::string>> cases = {
      {"status"},
      {"profile", "switch", "Profile 2"},
      {"export", "profile", "100% mine", "/tmp/a b\nc\td.xml"},
      {"profile", "switch", ""},
      {"profile", "switch", "配置方案 3"},
  };
  for (const auto& words : cases) {
    const std::string line = ScriptRequest{words}.Encode();
    EXPECT_EQ(line.find_first_of("\n\r\t"), std::string::npos) << line;
    const std::optional<ScriptRequest> back = ScriptRequest::Decode(line);
    ASSERT_TRUE(back) << line;
    EXPECT_EQ(back->words, words) << line;
  }
}

TEST(ScriptRequestTest, MalformedLinesAreRefused) {
  for (const char* line : {"", "profile%", "profile%4", "profile%zz", "%00 list", "a%00b"}) {
    EXPECT_FALSE(ScriptRequest::Decode(line)) << line;
  }
}

}  // namespace
}  // namespace tessaro
