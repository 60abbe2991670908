#pragma once

#include <streambuf>
#include <string>

namespace morva::cli {

/// Standard output as morva-cli writes it. Only whole lines reach the file descriptor while
/// the program runs (the last, unfinished one waits for its line end or for Finish), so
/// that output cut short by SIGINT or SIGTERM still ends at a line end; and the reason of a
/// refused write is kept for the message that reports it.
class LineOutput : public std::streambuf {
 public:
  explicit LineOutput(int fd) : fd_(fd) {}
  ~LineOutput() override { Finish(); }
  LineOutput(const LineOutput&) = delete;
  LineOutput& operator=(const LineOutput&) = delete;

  /// Writes what is left, an unfinished last line too; false when a write was refused.
  bool Finish();
  /// The errno of the first refused write; 0 while none was.
  int error() const { return error_; }

 protected:
  int_type overflow(int_type c) override;
  std::streamsize xsputn(const char* text, std::streamsize size) override;
  int sync() override;

 private:
  // Writes the first `size` bytes of the kept text and drops them; false on a refusal.
  bool WriteKept(std::size_t size);
  bool WriteWholeLines();

  int fd_;
  int error_ = 0;
  std::string kept_;
  // Just past the last line end in kept_ (0: none). Only newly appended text can move it, so
  // a long line (a batch --json object) is never searched again for its line end.
  std::size_t wholeLines_ = 0;
};

/// SIGINT and SIGTERM end the program as they would unhandled (killed by the signal, which
/// a shell shows as status 130 or 143), but never in the middle of a LineOutput write.
void StopOnlyBetweenWrites();

}  // namespace morva::cli
