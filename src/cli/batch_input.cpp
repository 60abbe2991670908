/*
 * Cuts a stdio stream into puzzle lines without holding a whole line in memory. Next searches a
 * fixed buffer for LF, copies the start of the line aside while it counts the full length, and
 * calls FillBuffer whenever the buffer is used up. The buffer, the position in it and the line
 * number last from one call to the next, so a line may span many reads and one read may serve many
 * lines.
 */
#include "cli/batch_input.h"

#include <cerrno>
#include <cstring>
#include <system_error>

namespace morva::cli {

BatchLineReader::BatchLineReader(std::FILE* input, std::size_t bufferSize)
    : input_(input), buffer_(bufferSize > 0 ? bufferSize : 1) {}

bool BatchLineReader::FillBuffer() {
  if (atEnd_) return false;
  errno = 0;
  filled_ = std::fread(buffer_.data(), 1, buffer_.size(), input_);
  position_ = 0;
  if (filled_ == 0) {
    atEnd_ = true;
    // Zero bytes mean the end or a failure, and only ferror tells which. EIO stands in when errno
    // was not set.
    if (std::ferror(input_) != 0) {
      error_ = std::generic_category().message(errno != 0 ? errno : EIO);
    }
    return false;
  }
  return true;
}

bool BatchLineReader::Next(BatchPuzzle& puzzle) {
  // The kept bytes are the first 256 of the raw line; one more tells whether a CR that
  // ends the line falls inside the part that counts.
  char kept[kPuzzleReadLimit + 1];
  while (true) {
    std::size_t length = 0;
    char last = '\0';
    bool sawAny = false;
    bool ended = false;
    while (!ended) {
      if (position_ == filled_ && !FillBuffer()) break;
      sawAny = true;
      const char* start = buffer_.data() + position_;
      const std::size_t available = filled_ - position_;
      const void* lf = std::memchr(start, '\n', available);
      const std::size_t take = lf != nullptr
                                   ? static_cast<std::size_t>(static_cast<const char*>(lf) - start)
                                   : available;
      // `length` counts the whole line, so copying stops by itself once `kept` is full.
      if (length < sizeof kept) {
        const std::size_t room = sizeof kept - length;
        std::memcpy(kept + length, start, take < room ? take : room);
      }
      if (take > 0) last = start[take - 1];
      length += take;
      position_ += take;
      if (lf != nullptr) {
        ++position_;
        ended = true;
      }
    }
    // A read error drops the part of a line read before it, so no cut puzzle is returned.
    if (!error_.empty()) return false;
    if (!sawAny || (!ended && length == 0)) return false;
    ++lineNumber_;
    const std::size_t content = (length > 0 && last == '\r') ? length - 1 : length;
    if (content == 0 || kept[0] == '#') continue;
    puzzle.lineNumber = lineNumber_;
    puzzle.digits = ParsePuzzleText(kept, content < kPuzzleReadLimit ? content : kPuzzleReadLimit,
                                    &puzzle.squaresRead);
    return true;
  }
}

}  // namespace morva::cli
