#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

namespace morva::cli {

/// Runs `work` on every input on `jobs` threads and hands the results to `emit` in input
/// order, whatever order they finish in. `next` supplies the inputs one at a time on the
/// calling thread (nothing: the end); `emit` runs on the calling thread too and returns
/// false to stop early. At most `window` inputs are in flight or waiting to be emitted, so
/// memory does not grow with the number of inputs.
template <typename Input, typename Output>
class OrderedWork {
 public:
  using Next = std::function<std::optional<Input>()>;
  using Work = std::function<Output(const Input&)>;
  using Emit = std::function<bool(Output&)>;

  OrderedWork(int jobs, std::size_t window, Work work)
      : work_(std::move(work)), slots_(window < 1 ? 1 : window) {
    const int threads = jobs < 1 ? 1 : jobs;
    for (int j = 0; j < threads; ++j) workers_.emplace_back([this] { Serve(); });
  }

  ~OrderedWork() {
    {
      std::lock_guard lock(mutex_);
      closed_ = true;
      queue_.clear();
    }
    workAvailable_.notify_all();
    for (std::thread& worker : workers_) worker.join();
  }

  OrderedWork(const OrderedWork&) = delete;
  OrderedWork& operator=(const OrderedWork&) = delete;

  /// Feeds every input and emits every result; false when `emit` stopped it.
  bool Run(const Next& next, const Emit& emit) {
    const std::size_t window = slots_.size();
    bool inputLeft = true;
    for (;;) {
      // Keep the window full.
      while (inputLeft && queued_ - emitted_ < window) {
        std::optional<Input> input = next();
        if (!input) {
          inputLeft = false;
          break;
        }
        {
          std::lock_guard lock(mutex_);
          queue_.emplace_back(queued_++, std::move(*input));
        }
        workAvailable_.notify_one();
      }
      if (emitted_ == queued_) return true;
      std::unique_lock lock(mutex_);
      Slot& slot = slots_[emitted_ % window];
      awaited_ = emitted_;
      resultReady_.wait(lock, [&slot] { return slot.output.has_value(); });
      Output output = std::move(*slot.output);
      slot.output.reset();
      ++emitted_;
      lock.unlock();
      if (!emit(output)) return false;
    }
  }

 private:
  struct Slot {
    std::optional<Output> output;
  };

  void Serve() {
    std::unique_lock lock(mutex_);
    for (;;) {
      workAvailable_.wait(lock, [this] { return !queue_.empty() || closed_; });
      if (closed_) return;
      auto [sequence, input] = std::move(queue_.front());
      queue_.pop_front();
      lock.unlock();
      Output output = work_(input);
      lock.lock();
      slots_[sequence % slots_.size()].output = std::move(output);
      // Only the result the calling thread waits for wakes it; the others wait their turn.
      if (sequence == awaited_) resultReady_.notify_one();
    }
  }

  Work work_;
  std::vector<Slot> slots_;
  std::mutex mutex_;
  std::condition_variable workAvailable_;
  std::condition_variable resultReady_;
  std::deque<std::pair<std::size_t, Input>> queue_;
  std::size_t queued_ = 0;   // touched by the calling thread only
  std::size_t emitted_ = 0;  // likewise
  std::size_t awaited_ = 0;  // the result the calling thread waits for; under mutex_
  bool closed_ = false;
  std::vector<std::thread> workers_;
};

}  // namespace morva::cli
