// The program folder check on a copy of the shipped data with a small skin:
// the sound folder passes, and each kind of damage names its file.
#include "app/shell/ProgramFolderCheck.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>

#include "uilib/testing/TempFolder.h"

namespace tessaro {
namespace {

namespace fs = std::filesystem;

void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

std::string ReadBytes(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

void WritePng(const std::string& path, int width, int height) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  ASSERT_EQ(cairo_surface_write_to_png(surface, path.c_str()), CAIRO_STATUS_SUCCESS);
  cairo_surface_destroy(surface);
}

// A program folder: the shipped config.xml, layout and language files, and a
// skin of two small pictures.
class Folder {
 public:
  Folder() {
    const fs::path data = fs::path(TESSARO_SOURCE_DIR) / "data";
    for (const char* part : {"config.xml", "layouts", "language"}) {
      fs::copy(data / part, Path(part), fs::copy_options::recursive);
    }
    WritePng(folder_.File("skins/theme1/main_bkg.png"), 64, 36);
    WritePng(folder_.File("skins/theme1/keyboard/key.png"), 8, 8);
  }
  std::string Path(const std::string& name) const { return folder_.Path() + "/" + name; }
  std::optional<ProgramFolderCheck::Problem> Check() const {
    return ProgramFolderCheck(folder_.Path()).Run();
  }
  void Write(const std::string& name, const std::string& bytes) const {
    WriteBytes(Path(name), bytes);
  }
  void CutInHalf(const std::string& name) const {
    const std::string bytes = ReadBytes(Path(name));
    Write(name, bytes.substr(0, bytes.size() / 2));
  }
  void GrowBeyond(const std::string& name, uintmax_t limit) const {
    fs::resize_file(Path(name), limit + 1);
  }
  void Remove(const std::string& name) const { fs::remove(Path(name)); }

 private:
  tumi::testing::TempFolder folder_;
};

TEST(ProgramFolderCheck, TheShippedFilesPassAndOptionalPartsMayBeLeftOut) {
  Folder folder;
  EXPECT_FALSE(folder.Check()) << folder.Check()->file;
  folder.Remove("language/2052.lan");
  folder.Remove("language/1046.lan");
  EXPECT_FALSE(folder.Check()) << folder.Check()->file;
  fs::remove_all(folder.Path("skins"));
  EXPECT_FALSE(folder.Check()) << folder.Check()->file;
}

TEST(ProgramFolderCheck, EachDamagedFileIsNamed) {
  const std::string layout = "layouts/norvik_q700.xml";
  const std::string image = "skins/theme1/keyboard/key.png";
  using Check = ProgramFolderCheck;
  struct Case {
    const char* what;
    std::string file;
    std::function<void(const Folder&)> damage;
    const char* said;
  };
  const Case cases[] = {
      {"config cut", "config.xml", [](auto& f) { f.CutInHalf("config.xml"); },
       "not well-formed XML"},
      {"config of another root", "config.xml", [](auto& f) { f.Write("config.xml", "<html/>"); },
       "no <config> element"},
      {"config missing", "config.xml", [](auto& f) { f.Remove("config.xml"); }, "missing"},
      {"config outsized", "config.xml",
       [](auto& f) { f.GrowBeyond("config.xml", Check::kMaxConfigBytes); }, "too large"},
      {"layout cut", layout, [&](auto& f) { f.CutInHalf(layout); }, "not well-formed XML"},
      {"layout missing", layout, [&](auto& f) { f.Remove(layout); }, "missing"},
      {"layout outsized", layout, [&](auto& f) { f.GrowBeyond(layout, Check::kMaxLayoutBytes); },
       "too large"},
      {"layout name leaving its folder", "config.xml",
       [](auto& f) {
         std::string text = ReadBytes(f.Path("config.xml"));
         const std::string name = "device_info=\"norvik_q700\"";
         text.replace(text.find(name), name.size(), "device_info=\"../config\"");
         f.Write("config.xml", text);
       },
       "names the layout \"../config\""},
      {"English without texts", "language/1033.lan",
       [](auto& f) { f.Write("language/1033.lan", std::string(3000, '\x9c')); },
       "holds none of the program's texts"},
      {"English missing", "language/1033.lan", [](auto& f) { f.Remove("language/1033.lan"); },
       "missing"},
      {"Chinese outsized", "language/2052.lan",
       [](auto& f) { f.GrowBeyond("language/2052.lan", Check::kMaxLanguageBytes); }, "too large"},
      {"image cut", image, [&](auto& f) { f.CutInHalf(image); }, "not a readable PNG or GIF image"},
      {"image of text", image, [&](auto& f) { f.Write(image, "not a picture\n"); },
       "not a readable PNG or GIF image"},
      {"image outsized", image, [&](auto& f) { f.GrowBeyond(image, Check::kMaxImageBytes); },
       "too large"},
      {"image too wide", image,
       [&](auto& f) { WritePng(f.Path(image), Check::kMaxImageSide + 1, 1); },
       "too large (4097 by 1 pixels"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Folder folder;
    c.damage(folder);
    const std::optional<ProgramFolderCheck::Problem> problem = folder.Check();
    ASSERT_TRUE(problem.has_value());
    EXPECT_EQ(problem->file, folder.Path(c.file));
    EXPECT_NE(problem->what.find(c.said), std::string::npos) << problem->what;
  }
}

}  // namespace
}  // namespace tessaro
