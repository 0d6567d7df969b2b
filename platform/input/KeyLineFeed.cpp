#include "platform/input/KeyLineFeed.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/input/LinuxKeyNames.h"

namespace platform {
namespace {

using std::chrono::milliseconds;

// A FIFO that is not there yet is looked for again this often.
constexpr milliseconds kMissingRetry{200};
// Longer lines are nobody's key event; they are dropped whole.
constexpr size_t kMaxLine = 256;

bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

// The next white-space separated word of `text`, which moves past it.
std::string_view NextWord(std::string_view& text) {
  size_t start = 0;
  while (start < text.size() && IsSpace(text[start])) ++start;
  size_t end = start;
  while (end < text.size() && !IsSpace(text[end])) ++end;
  const std::string_view word = text.substr(start, end - start);
  text.remove_prefix(end);
  return word;
}

}  // namespace

std::optional<KeyLineFeed::Event> KeyLineFeed::Parse(std::string_view line, std::string& error) {
  error.clear();
  const std::string_view action = NextWord(line);
  if (action.empty()) return std::nullopt;
  const std::string_view name = NextWord(line);
  const std::string_view extra = NextWord(line);
  if (action != "down" && action != "up") {
    error = "expected \"down NAME\" or \"up NAME\"";
    return std::nullopt;
  }
  if (name.empty()) {
    error = "no key name";
    return std::nullopt;
  }
  if (!extra.empty()) {
    error = "more than one key name";
    return std::nullopt;
  }
  const std::optional<uint16_t> code = LinuxKeyCodeOfName(name);
  if (!code) {
    error = "unknown key \"" + std::string(name) + "\"";
    return std::nullopt;
  }
  return Event{*code, action == "down"};
}

std::vector<std::string_view> KeyLineFeed::Words(std::string_view line) {
  std::vector<std::string_view> words;
  for (std::string_view word = NextWord(line); !word.empty(); word = NextWord(line)) {
    words.push_back(word);
  }
  return words;
}

KeyLineFeed::KeyLineFeed(std::string fifo_path, Sink sink, OtherSink other)
    : path_(std::move(fifo_path)),
      sink_(std::move(sink)),
      other_(std::move(other)),
      thread_([this] { Run(); }) {}

KeyLineFeed::~KeyLineFeed() {
  stop_.Signal();
  thread_.join();
}

void KeyLineFeed::Run() {
  bool reported = false;
  std::vector<bool> ready;
  int fd = -1;
  for (;;) {
    if (fd < 0) fd = Open(reported);
    if (fd < 0) {
      if (stop_.Wait({}, kMissingRetry, ready) != CancelEvent::Result::kTimeout) return;
      continue;
    }
    if (!ReadUntilClosed(fd, reported)) break;
  }
  if (fd >= 0) close(fd);
}

int KeyLineFeed::Open(bool& reported) {
  // Without O_NONBLOCK the open would wait for a writer where the stop
  // cannot reach it.
  const int fd = open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  struct stat info {};
  if (fd >= 0 && fstat(fd, &info) == 0 && S_ISFIFO(info.st_mode)) {
    reported = false;
    return fd;
  }
  if (!reported) {
    std::fprintf(stderr, "tessaro: key feed %s: %s\n", path_.c_str(),
                 fd < 0 ? std::strerror(errno) : "not a FIFO");
    reported = true;
  }
  if (fd >= 0) close(fd);
  return -1;
}

bool KeyLineFeed::ReadUntilClosed(int& fd, bool& reported) {
  std::vector<bool> ready;
  char buffer[512];
  for (;;) {
    const int fds[] = {fd};
    const CancelEvent::Result result = stop_.Wait(fds, milliseconds(-1), ready);
    if (result == CancelEvent::Result::kCancelled) return false;
    if (result != CancelEvent::Result::kReady) continue;
    const ssize_t got = read(fd, buffer, sizeof buffer);
    if (got > 0) {
      Consume(std::string_view(buffer, static_cast<size_t>(got)));
      continue;
    }
    if (got < 0 && (errno == EAGAIN || errno == EINTR)) continue;
    // The last writer is gone: what it left unfinished is its last line.
    if (!pending_.empty() && !overlong_) Line(pending_);
    pending_.clear();
    overlong_ = false;
    // The new descriptor is opened before the old one closes, so the FIFO
    // always has a reader and a writer arriving meanwhile never finds none.
    const int next = Open(reported);
    close(fd);
    fd = next;
    return true;
  }
}

void KeyLineFeed::Consume(std::string_view bytes) {
  for (char c : bytes) {
    if (c != '\n') {
      if (pending_.size() < kMaxLine) {
        pending_.push_back(c);
      } else {
        overlong_ = true;
      }
      continue;
    }
    if (overlong_) {
      std::fprintf(stderr, "tessaro: key feed %s: ignored a line longer than %zu bytes\n",
                   path_.c_str(), kMaxLine);
    } else {
      Line(pending_);
    }
    pending_.clear();
    overlong_ = false;
  }
}

void KeyLineFeed::Line(std::string_view line) {
  std::string error;
  const std::optional<Event> event = Parse(line, error);
  if (event) {
    sink_(*event);
    return;
  }
  if (error.empty()) return;
  std::string other_error;
  if (other_ && other_(Words(line), other_error)) {
    if (other_error.empty()) return;
    error = other_error;
  }
  std::string shown;
  for (char c : line) shown.push_back(std::isprint(static_cast<unsigned char>(c)) ? c : '?');
  std::fprintf(stderr, "tessaro: key feed %s: ignored \"%s\": %s\n", path_.c_str(), shown.c_str(),
               error.c_str());
}

}  // namespace platform
