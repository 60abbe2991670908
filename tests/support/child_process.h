#pragma once

#include <grp.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <functional>
#include <optional>

namespace morva::testing {

/// How a check run in a child process ended.
struct ChildResult {
  bool exited = false;  ///< ended through _exit; otherwise killed by `signal`
  int status = 0;       ///< the body's result when it exited
  int signal = 0;
};

/// The user a child becomes when it must not bypass file permissions (Debian's "nobody").
inline constexpr uid_t kNobody = 65534;
/// How long a child may take before it counts as hung. Only a guard that turns a hang into a
/// failure instead of a stalled test run; no check depends on how fast anything is.
inline constexpr unsigned kHangGuardSeconds = 60;

/// Runs `body` in a forked child and reports how it ended; the child's result is `body()`
/// (0..125). With `withoutRoot`, a child running as root first becomes the user nobody, so
/// that permissions apply to it (root reads and writes whatever the mode bits say). Empty
/// when the child could not give up root: the caller then skips its check.
/// `body` must not use GoogleTest assertions: the parent checks what the child returns.
inline std::optional<ChildResult> RunInChild(const std::function<int()>& body, bool withoutRoot) {
  constexpr int kCouldNotDropRoot = 126;
  std::fflush(nullptr);
  const pid_t pid = ::fork();
  if (pid < 0) return ChildResult{};  // neither exited nor signalled: the check fails
  if (pid == 0) {
    ::alarm(kHangGuardSeconds);
    if (withoutRoot && ::geteuid() == 0) {
      if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)
        ::_exit(kCouldNotDropRoot);
    }
    ::_exit(body());
  }
  int wstatus = 0;
  while (::waitpid(pid, &wstatus, 0) < 0 && errno == EINTR) {
  }
  ChildResult result;
  if (WIFEXITED(wstatus)) {
    result.exited = true;
    result.status = WEXITSTATUS(wstatus);
    if (result.status == kCouldNotDropRoot) return std::nullopt;
  } else if (WIFSIGNALED(wstatus)) {
    result.signal = WTERMSIG(wstatus);
  }
  return result;
}

}  // namespace morva::testing
