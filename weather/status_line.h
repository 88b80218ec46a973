// StatusLine: a line of text that several threads write and one reads: the weather pipeline's
// status line, written by the main thread, the download and the gathering task, and shown by the
// shell when its weather debugging is on. Each write replaces the line whole, under a lock.
//
//   static inline StatusLine DebugMassage;
//   DebugMassage.set("Still downloading 44");       // any thread
//   std::string shown = DebugMassage.get();
#pragma once

#include <mutex>
#include <string>

namespace qv {

class StatusLine {
 public:
  void set(std::string text) {
    std::lock_guard lock(mutex_);
    text_ = std::move(text);
  }
  std::string get() const {
    std::lock_guard lock(mutex_);
    return text_;
  }

 private:
  mutable std::mutex mutex_;
  std::string text_;
};

}  // namespace qv
