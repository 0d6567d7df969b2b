#include "app/shell/ProgramFolderCheck.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

#include <zlib.h>

#include "app/shell/Language.h"
#include "app/shell/ProfileFile.h"
#include "app/xml/XmlDocument.h"

namespace tessaro {
namespace {

namespace fs = std::filesystem;

using Problem = ProgramFolderCheck::Problem;

// A missing, unreadable or outsized file; nullopt when it may be read.
std::optional<Problem> CheckSize(const std::string& path, uintmax_t limit) {
  std::error_code error;
  if (!fs::is_regular_file(path, error)) return Problem{path, "missing"};
  const uintmax_t size = fs::file_size(path, error);
  if (error) return Problem{path, "unreadable"};
  if (size > limit) {
    return Problem{path, "too large (" + std::to_string(size) + " bytes, at most " +
                             std::to_string(limit) + ")"};
  }
  return std::nullopt;
}

// The well-formed XML file of that root element; the document is left at the
// top with the root current.
std::optional<Problem> CheckXml(const std::string& path, uintmax_t limit, const char* root,
                                XmlDocument& doc) {
  if (auto problem = CheckSize(path, limit)) return problem;
  if (!doc.LoadFile(path)) return Problem{path, "not well-formed XML"};
  if (!doc.FindElement(root)) return Problem{path, std::string("no <") + root + "> element"};
  return std::nullopt;
}

uint32_t BigEndian32(const std::string& bytes, size_t at) {
  return static_cast<uint32_t>(static_cast<unsigned char>(bytes[at])) << 24 |
         static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + 1])) << 16 |
         static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + 2])) << 8 |
         static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + 3]));
}

struct ImageShape {
  bool sound = false;
  uint32_t width = 0;
  uint32_t height = 0;
};

// A PNG's chunks walked without decoding its pixels: the signature, IHDR
// first, every chunk inside the file with a matching CRC, IEND last. A cut or
// altered file fails here at a fraction of a decode's cost, which matters as
// the check runs at every start.
ImageShape PngShape(const std::string& bytes) {
  static const char kSignature[] = "\x89PNG\r\n\x1a\n";
  ImageShape shape;
  if (bytes.size() < 8 || bytes.compare(0, 8, kSignature, 8) != 0) return shape;
  size_t at = 8;
  bool first = true;
  while (at + 12 <= bytes.size()) {
    const uint32_t length = BigEndian32(bytes, at);
    if (length > bytes.size() - at - 12) return shape;
    const std::string type = bytes.substr(at + 4, 4);
    const auto* data = reinterpret_cast<const Bytef*>(bytes.data() + at + 4);
    if (crc32(0, data, length + 4) != BigEndian32(bytes, at + 8 + length)) return shape;
    if (first != (type == "IHDR")) return shape;
    if (first) {
      if (length < 8) return shape;
      shape.width = BigEndian32(bytes, at + 8);
      shape.height = BigEndian32(bytes, at + 12);
      first = false;
    }
    at += 12 + length;
    if (type == "IEND") {
      shape.sound = true;
      return shape;
    }
  }
  return shape;
}

// A GIF's header, its logical screen size and the trailer byte.
ImageShape GifShape(const std::string& bytes) {
  ImageShape shape;
  if (bytes.size() < 14 || (bytes.compare(0, 6, "GIF87a") != 0 && bytes.compare(0, 6, "GIF89a") != 0) ||
      bytes.back() != '\x3b') {
    return shape;
  }
  shape.width = static_cast<unsigned char>(bytes[6]) | static_cast<unsigned char>(bytes[7]) << 8;
  shape.height = static_cast<unsigned char>(bytes[8]) | static_cast<unsigned char>(bytes[9]) << 8;
  shape.sound = true;
  return shape;
}

std::optional<Problem> CheckImage(const std::string& path) {
  if (auto problem = CheckSize(path, ProgramFolderCheck::kMaxImageBytes)) return problem;
  std::ifstream file(path, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  const ImageShape shape = bytes.starts_with("GIF") ? GifShape(bytes) : PngShape(bytes);
  if (!shape.sound) return Problem{path, "not a readable PNG or GIF image"};
  const auto side = static_cast<uint32_t>(ProgramFolderCheck::kMaxImageSide);
  if (shape.width > side || shape.height > side) {
    return Problem{path, "too large (" + std::to_string(shape.width) + " by " +
                             std::to_string(shape.height) + " pixels, at most " +
                             std::to_string(side) + " a side)"};
  }
  return std::nullopt;
}

bool IsSkinImage(const fs::path& path) {
  const std::string extension = path.extension().string();
  return extension == ".png" || extension == ".gif";
}

}  // namespace

std::optional<Problem> ProgramFolderCheck::Run() const {
  if (auto problem = CheckConfigAndLayouts()) return problem;
  if (auto problem = CheckLanguages()) return problem;
  return CheckSkinImages();
}

// The layouts are those of the keyboards config.xml lists.
std::optional<Problem> ProgramFolderCheck::CheckConfigAndLayouts() const {
  XmlDocument doc;
  if (auto problem = CheckXml(folder_ + "/config.xml", kMaxConfigBytes, "config", doc)) {
    return problem;
  }
  if (!doc.IntoElement() || !doc.FindElement("device.info") || !doc.IntoElement()) {
    return std::nullopt;
  }
  std::vector<std::string> layouts;
  while (doc.FindElement("keyboard")) layouts.push_back(doc.GetAttribute("device_info"));
  for (const std::string& layout : layouts) {
    if (auto problem = CheckLayout(layout)) return problem;
  }
  return std::nullopt;
}

std::optional<Problem> ProgramFolderCheck::CheckLayout(const std::string& name) const {
  // A keyboard without a layout, or with one outside the layouts folder, is
  // a mistake in config.xml, not a layout of this program.
  if (name.empty() || name.find('/') != std::string::npos || name.starts_with(".")) {
    return Problem{folder_ + "/config.xml", "names the layout \"" + name + "\""};
  }
  XmlDocument doc;
  return CheckXml(folder_ + "/layouts/" + name + ".xml", kMaxLayoutBytes, "device.info", doc);
}

// English is what every other language falls back on; the others may be left
// out, but one that is there must hold the program's texts.
std::optional<Problem> ProgramFolderCheck::CheckLanguages() const {
  for (int id : {Language::kEnglish, Language::kChineseSimplified, Language::kPortugueseBrazil}) {
    const std::string path = folder_ + "/language/" + std::to_string(id) + ".lan";
    std::error_code error;
    if (id != Language::kEnglish && !fs::exists(path, error)) continue;
    if (auto problem = CheckSize(path, kMaxLanguageBytes)) return problem;
    std::ifstream file(path, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    if (ProfileFile::Find(bytes, Language::kDialogSection, "1").empty()) {
      return Problem{path, "holds none of the program's texts"};
    }
  }
  return std::nullopt;
}

// Every picture of the skin, in a fixed order so the same damage is always
// named the same way. A folder without a skin serves a program without a
// window (the kernel tier's guest runs on the bare data folder).
std::optional<Problem> ProgramFolderCheck::CheckSkinImages() const {
  const fs::path skin = fs::path(folder_) / "skins" / "theme1";
  std::error_code error;
  if (!fs::exists(skin, error)) return std::nullopt;
  std::vector<std::string> images;
  for (fs::recursive_directory_iterator it(skin, error), end; !error && it != end;
       it.increment(error)) {
    if (it->is_regular_file(error) && IsSkinImage(it->path()))
      images.push_back(it->path().string());
  }
  if (error) return Problem{skin.string(), "unreadable"};
  std::sort(images.begin(), images.end());
  for (const std::string& image : images) {
    if (auto problem = CheckImage(image)) return problem;
  }
  return std::nullopt;
}

}  // namespace tessaro
