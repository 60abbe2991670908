/*
 * Keeps a progress line on a terminal by drawing each state over the one before. Update limits how
 * often that happens and leaves the wording to Render, which depends on its arguments alone. Clear
 * has to run before other text goes to the same terminal.
 */
#include "cli/progress_bar.h"

#include <algorithm>
#include <cstdio>

namespace morva::cli {

namespace {
constexpr int kBarWidth = 30;
constexpr auto kRedrawInterval = std::chrono::milliseconds(100);
}  // namespace

// lastDrawn_ starts one interval in the past, so the first Update draws at once. Its value is
// taken from start_, which must therefore stay declared before it in the class.
ProgressBar::ProgressBar(std::ostream& terminal, bool enabled, std::optional<long> total)
    : terminal_(terminal),
      enabled_(enabled),
      total_(total),
      start_(std::chrono::steady_clock::now()),
      lastDrawn_(start_ - kRedrawInterval) {}

std::string ProgressBar::Render(long done, std::optional<long> total, double seconds) {
  std::string text;
  char numbers[96];
  if (total && *total > 0) {
    // Keeps filled within 0 to kBarWidth; beyond that the count of dots would turn negative and
    // wrap to a huge size.
    const long clamped = std::clamp(done, 0L, *total);
    // Multiplied before dividing, since done / total would be 0 until the end: 50 of 200 gives 50
    // * 30 / 200 = 7 marks and 23 dots.
    const int filled = static_cast<int>(clamped * kBarWidth / *total);
    text = "[" + std::string(static_cast<std::size_t>(filled), '#') +
           std::string(static_cast<std::size_t>(kBarWidth - filled), '.') + "] ";
    std::snprintf(numbers, sizeof numbers, "%ld/%ld %3ld%%", done, *total, clamped * 100 / *total);
  } else {
    std::snprintf(numbers, sizeof numbers, "%ld puzzles", done);
  }
  text += numbers;
  const double rate = seconds > 0 ? static_cast<double>(done) / seconds : 0.0;
  std::snprintf(numbers, sizeof numbers, "  %.0f/s", rate);
  text += numbers;
  return text;
}

void ProgressBar::Update(long done) {
  if (!enabled_) return;
  const auto now = std::chrono::steady_clock::now();
  if (now - lastDrawn_ < kRedrawInterval) return;
  lastDrawn_ = now;
  const double seconds = std::chrono::duration<double>(now - start_).count();
  // "\r" goes back to the start of the line, "\033[K" wipes what a longer text left.
  terminal_ << '\r' << Render(done, total_, seconds) << "\033[K" << std::flush;
  shown_ = true;
}

void ProgressBar::Clear() {
  // Nothing is written when no bar is on the screen, so repeated calls are harmless.
  if (!enabled_ || !shown_) return;
  terminal_ << "\r\033[K" << std::flush;
  shown_ = false;
  // The next update redraws at once.
  lastDrawn_ = std::chrono::steady_clock::now() - kRedrawInterval;
}

}  // namespace morva::cli
