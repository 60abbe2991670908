#pragma once

#include <sys/resource.h>

#include <csignal>
#include <cstddef>

namespace morva::testing {

/// While it lives, files of this process cannot grow past `bytes`: a write beyond fails
/// part-way, as on a full disk (the size-limit signal is ignored so the write just fails).
/// Works for root too, unlike permissions.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(std::size_t bytes) {
    active_ = ::getrlimit(RLIMIT_FSIZE, &saved_) == 0;
    previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved_;
    small.rlim_cur = static_cast<rlim_t>(bytes);
    active_ = active_ && ::setrlimit(RLIMIT_FSIZE, &small) == 0;
  }
  ~FileSizeLimit() {
    if (active_) ::setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, previousHandler_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

  /// Whether the limit is in force.
  bool active() const { return active_; }

 private:
  rlimit saved_{};
  void (*previousHandler_)(int) = SIG_DFL;
  bool active_ = false;
};

}  // namespace morva::testing
