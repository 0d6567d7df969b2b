#pragma once
// The program folder's files, checked before anything reads them: config.xml,
// the layouts it names, the language files and the skin images. The loaders
// further on take what they can from a damaged file and go on quietly (a
// missing picture, an empty device list, texts read anew on every lookup), so
// a damaged or outsized file is caught here and named, and the program stops
// with a message instead of running half described or stalling on it.
//
// The limits stand far above every shipped file (config.xml and each layout
// under 20 KiB, each language file under 20 KiB, the largest skin image
// 1280 by 720 pixels in 600 KiB) and far below what would stall the start.
#include <cstdint>
#include <optional>
#include <string>

namespace tessaro {

class ProgramFolderCheck {
 public:
  static constexpr uintmax_t kMaxConfigBytes = 1u << 20;
  static constexpr uintmax_t kMaxLayoutBytes = 4u << 20;
  static constexpr uintmax_t kMaxLanguageBytes = 1u << 20;
  static constexpr uintmax_t kMaxImageBytes = 8u << 20;
  static constexpr int kMaxImageSide = 4096;

  struct Problem {
    std::string file;  // the path of the damaged file
    std::string what;  // what is wrong with it, in a few words
  };

  explicit ProgramFolderCheck(std::string folder) : folder_(std::move(folder)) {}

  // The first damaged file found; nullopt when every file is sound.
  std::optional<Problem> Run() const;

 private:
  std::optional<Problem> CheckConfigAndLayouts() const;
  std::optional<Problem> CheckLayout(const std::string& name) const;
  std::optional<Problem> CheckLanguages() const;
  std::optional<Problem> CheckSkinImages() const;

  std::string folder_;
};

}  // namespace tessaro
