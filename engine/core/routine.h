// Routines: work that waits across frames, written as C++20 coroutines.
//
// A routine is a member function returning Routine and started with Component::start_routine(); it
// runs at once up to its first co_await and then resumes in the frame its wait is over. Waits:
// clang-format off
//   co_await seconds(s)            scaled time (Time::time()) has moved on by s; the next frame
//                                  at the earliest
//   co_await seconds_realtime(s)   the same on the real clock
//   co_await next_frame()          the routine phase of the next frame
//   co_await end_of_frame()        after this frame is rendered (the same frame)
//   co_await until(pred)           the first later frame in which pred() is true
//   co_await other()               runs another routine to its end, then goes on at once
// clang-format on
// All but end_of_frame() resume in the routine phase, after the updates and before the late
// updates. An exception thrown inside a routine ends it (and the routines awaiting it), with a log
// line.
//
//   Routine Fader::fade_out() {
//     co_await seconds(1.0);
//     while (alpha > 0) { alpha -= Time::delta_time(); co_await next_frame(); }
//   }
//   RoutineHandle h = start_routine(fade_out());   ...   stop_routine(h);
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace qv::engine {

struct RoutineWait {
  enum class Kind { None, NextFrame, Seconds, RealSeconds, EndOfFrame, Until, Child };
  Kind kind = Kind::None;
  double target = 0;         // Seconds / RealSeconds: the time to reach
  int64_t set_in_frame = 0;  // the frame in which the wait began
  std::function<bool()> predicate;
};

class Routine {
 public:
  struct promise_type {
    RoutineWait wait;
    std::coroutine_handle<promise_type> child;
    std::exception_ptr error;

    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  ~Routine() {
    if (handle_) handle_.destroy();
  }

  // Hands the coroutine over (to the scheduler); the Routine is empty afterwards.
  Handle release() { return std::exchange(handle_, {}); }

  // co_await on a routine runs it to its end inside the awaiting one.
  auto operator co_await() && {
    struct Awaiter {
      Handle child;
      bool await_ready() const noexcept { return !child; }
      void await_suspend(Handle parent) noexcept {
        parent.promise().wait = {};
        parent.promise().wait.kind = RoutineWait::Kind::Child;
        parent.promise().child = child;
      }
      void await_resume() const noexcept {}
    };
    return Awaiter{release()};
  }

 private:
  explicit Routine(Handle h) : handle_(h) {}
  Handle handle_;
};

// A handle to a started routine; empty (false) when none was started.
struct RoutineHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const RoutineHandle&) const = default;
};

class RoutineWaitAwaiter {
 public:
  explicit RoutineWaitAwaiter(RoutineWait wait) : wait_(std::move(wait)) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h);
  void await_resume() const noexcept {}

 private:
  RoutineWait wait_;
};

RoutineWaitAwaiter seconds(double s);
RoutineWaitAwaiter seconds_realtime(double s);
RoutineWaitAwaiter next_frame();
RoutineWaitAwaiter end_of_frame();
RoutineWaitAwaiter until(std::function<bool()> predicate);

}  // namespace qv::engine
