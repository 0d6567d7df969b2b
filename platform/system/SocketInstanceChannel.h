#pragma once
// The instance channel over flock and a Unix stream socket. Only peers of the
// same user are heard; a line is at most kMaxLine bytes and a peer that sends
// a longer one is dropped, as are peers beyond kMaxPeers at once. Answers are
// written within kAnswerPatience, or the peer is dropped: a client that does
// not read can not hold up the program.
#include <map>
#include <string>

#include "platform/system/Clock.h"
#include "platform/system/InstanceChannel.h"

namespace platform {

class SocketInstanceChannel final : public InstanceChannel {
 public:
  // Room for a request naming a file by its full path.
  static constexpr size_t kMaxLine = 16384;
  // What a client takes of an answer.
  static constexpr size_t kMaxAnswer = 1 << 20;
  static constexpr size_t kMaxPeers = 8;
  // How long a later start keeps trying while the first one is still setting up.
  static constexpr Milliseconds kConnectPatience{2000};
  static constexpr Milliseconds kConnectRetry{50};
  static constexpr Milliseconds kAnswerPatience{1000};

  enum class Asked { kAnswered, kNotRunning, kNoAnswer };

  // runtime_folder is created (mode 0700) when it is missing.
  SocketInstanceChannel(std::string runtime_folder, const std::string& software_name, Clock& clock);
  ~SocketInstanceChannel() override;
  SocketInstanceChannel(const SocketInstanceChannel&) = delete;
  SocketInstanceChannel& operator=(const SocketInstanceChannel&) = delete;

  Claim ClaimInstance() override;
  bool SendToRunning(const std::string& line) override;
  int Fd() const override { return epoll_fd_; }
  std::vector<Line> TakeLines() override;
  void Answer(uint64_t peer, const std::string& text) override;

  // From a client: sends a request line and waits up to `wait` for the whole
  // answer (until the running one hangs up). kNotRunning when nothing listens
  // within `patience`.
  Asked AskRunning(const std::string& line, Milliseconds patience, Milliseconds wait,
                   std::string& answer);

  const std::string& LockPath() const { return lock_path_; }
  const std::string& SocketPath() const { return socket_path_; }

 private:
  bool Listen();
  void AcceptPeers();
  // Reads what the peer sent; false when it is done or misbehaved.
  struct Peer {
    uint64_t id = 0;
    std::string buffer;  // bytes of its unfinished line
  };
  // Connects within the patience; -1 when nothing listens.
  int Connect(Milliseconds patience);
  bool ReadPeer(int fd, Peer& peer, std::vector<Line>& lines);
  void DropPeer(int fd);

  std::string runtime_folder_;
  std::string lock_path_;
  std::string socket_path_;
  Clock& clock_;
  int lock_fd_ = -1;
  int listen_fd_ = -1;
  int epoll_fd_ = -1;
  std::map<int, Peer> peers_;  // by connection
  uint64_t next_peer_ = 1;
};

}  // namespace platform
