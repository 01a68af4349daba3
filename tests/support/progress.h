#pragma once
// What a test waits for on another thread: a step noted there, never a length of time.
// The steps change the watched state under one mutex and wake the waits; a wait that
// outlasts its bound returns false, so a step that never comes fails the test within
// seconds instead of hanging it.
#include <chrono>
#include <condition_variable>
#include <mutex>

constexpr double step_bound_seconds = 5;  // far beyond any step on a loaded machine

class Progress {
 public:
  template <class Change>
  void note(Change&& change) {
    {
      std::lock_guard lock(m_);
      change();
    }
    cv_.notify_all();
  }
  template <class Read>
  auto read(Read&& read) {
    std::lock_guard lock(m_);
    return read();
  }
  // True once reached() holds, asked again at each step, with the state's mutex held.
  template <class Reached>
  bool wait_until(Reached&& reached, double bound_seconds = step_bound_seconds) {
    std::unique_lock lock(m_);
    return cv_.wait_for(lock, std::chrono::duration<double>(bound_seconds), reached);
  }

 private:
  std::mutex m_;
  std::condition_variable cv_;
};
