// Feeds every file of the folders (or the files) named on the command line to
// the fuzz target once. Linked into the replay programs so that the fuzz corpus
// runs as an ordinary test without libFuzzer.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {
int Replay(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                             std::istreambuf_iterator<char>());
  LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
  return 1;
}
}  // namespace

// Each argument must give at least one input: a corpus folder that is empty
// or missing (a typo, a checkout without it) would otherwise pass while
// testing nothing.
int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s <corpus folder or file>...\n", argv[0]);
    return 2;
  }
  int count = 0;
  for (int i = 1; i < argc; ++i) {
    const std::filesystem::path arg(argv[i]);
    int found = 0;
    std::error_code error;
    if (std::filesystem::is_directory(arg, error)) {
      for (const auto& entry : std::filesystem::recursive_directory_iterator(arg))
        if (entry.is_regular_file()) found += Replay(entry.path());
    } else if (std::filesystem::is_regular_file(arg, error)) {
      found += Replay(arg);
    }
    if (found == 0) {
      std::fprintf(stderr, "%s: no input to replay\n", argv[i]);
      return 1;
    }
    count += found;
  }
  std::printf("replayed %d inputs\n", count);
  return 0;
}
