#include "app/shell/ProgramFolderCheck.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

#include "app/shell/Language.h"
#include "app/shell/ProfileFile.h"
#include "app/xml/XmlDocument.h"
#include "uilib/core/ImageLoader.h"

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

std::optional<Problem> CheckImage(const std::string& path) {
  if (auto problem = CheckSize(path, ProgramFolderCheck::kMaxImageBytes)) return problem;
  const std::shared_ptr<tumi::Image> image = tumi::ImageLoader::LoadFile(path);
  if (!image) return Problem{path, "not a readable PNG or GIF image"};
  if (image->Width() > ProgramFolderCheck::kMaxImageSide ||
      image->Height() > ProgramFolderCheck::kMaxImageSide) {
    return Problem{path, "too large (" + std::to_string(image->Width()) + " by " +
                             std::to_string(image->Height()) + " pixels, at most " +
                             std::to_string(ProgramFolderCheck::kMaxImageSide) + " a side)"};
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
