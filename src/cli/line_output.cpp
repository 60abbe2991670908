#include "cli/line_output.h"

#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <string_view>

namespace morva::cli {

namespace {

// Kept lines are written once this much has gathered (or at a flush).
constexpr std::size_t kWriteSize = 64 * 1024;

// Where the program stands for a stop signal: between writes it may end at once; during a
// write the signal waits for the write's end; once ending, no write starts. Atomic ints
// that need no lock are safe to touch from a signal handler.
enum WriteState : int { kIdle, kWriting, kEnding };
std::atomic<int> writeState{kIdle};
std::atomic<int> pendingSignal{0};
static_assert(std::atomic<int>::is_always_lock_free);

// Ends the program as the signal itself would: the handler is undone and the signal raised
// again (it is delivered once the handler returns, or at once outside it).
void EndBySignal(int signal) {
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

// Ends the program for a signal that came while nothing was being written; false when a
// write is under way (or the program is already ending).
bool EndIfIdle() {
  const int signal = pendingSignal.load();
  int idle = kIdle;
  if (signal == 0 || !writeState.compare_exchange_strong(idle, kEnding)) return false;
  EndBySignal(signal);
  return true;
}

void OnStopSignal(int signal) {
  pendingSignal.store(signal);
  // During a write, the writer ends the program after it (see EndWrite).
  EndIfIdle();
}

void BeginWrite() {
  int idle = kIdle;
  while (!writeState.compare_exchange_weak(idle, kWriting)) {
    // Ending: the signal is on its way, and no write may start.
    if (idle == kEnding) {
      for (;;) ::pause();
    }
    idle = kIdle;
  }
}

void EndWrite() {
  writeState.store(kIdle);
  EndIfIdle();
}

// Where the last '\n' of the text stands (npos: none). A batch --json line comes as one
// piece of megabytes: glibc's memrchr reads it a vector at a time.
std::size_t LastLineEnd(const char* text, std::size_t size) {
#if defined(__GLIBC__)
  const void* end = ::memrchr(text, '\n', size);
  return end == nullptr ? std::string_view::npos
                        : static_cast<std::size_t>(static_cast<const char*>(end) - text);
#else
  return std::string_view(text, size).rfind('\n');
#endif
}

}  // namespace

void StopOnlyBetweenWrites() {
  struct sigaction action {};
  action.sa_handler = OnStopSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (int signal : {SIGINT, SIGTERM}) {
    // A signal ignored when the program started (a job started with nohup, say) stays so.
    struct sigaction previous {};
    if (::sigaction(signal, nullptr, &previous) == 0 && previous.sa_handler == SIG_IGN) continue;
    ::sigaction(signal, &action, nullptr);
  }
}

bool LineOutput::WriteKept(std::size_t size) {
  if (error_ != 0) {
    // Refused once: nothing more is written, and the message names the first reason.
    kept_.clear();
    wholeLines_ = 0;
    return false;
  }
  BeginWrite();
  std::size_t done = 0;
  while (done < size) {
    const ssize_t wrote = ::write(fd_, kept_.data() + done, size - done);
    if (wrote < 0) {
      if (errno == EINTR) continue;
      error_ = errno;
      break;
    }
    done += static_cast<std::size_t>(wrote);
  }
  EndWrite();
  if (error_ != 0) {
    kept_.clear();
    wholeLines_ = 0;
    return false;
  }
  kept_.erase(0, size);
  wholeLines_ = wholeLines_ > size ? wholeLines_ - size : 0;
  return true;
}

bool LineOutput::WriteWholeLines() { return wholeLines_ == 0 || WriteKept(wholeLines_); }

bool LineOutput::Finish() { return WriteKept(kept_.size()); }

LineOutput::int_type LineOutput::overflow(int_type c) {
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  const char text = traits_type::to_char_type(c);
  return xsputn(&text, 1) == 1 ? c : traits_type::eof();
}

std::streamsize LineOutput::xsputn(const char* text, std::streamsize size) {
  if (error_ != 0) return 0;
  const std::size_t before = kept_.size();
  kept_.append(text, static_cast<std::size_t>(size));
  const std::size_t end = LastLineEnd(text, static_cast<std::size_t>(size));
  if (end != std::string_view::npos) wholeLines_ = before + end + 1;
  if (kept_.size() >= kWriteSize && !WriteWholeLines()) return 0;
  return size;
}

int LineOutput::sync() { return WriteWholeLines() ? 0 : -1; }

}  // namespace morva::cli
