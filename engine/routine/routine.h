#pragma once
// Routine: a C++20 coroutine run by the engine clock, owned by a component and stopped with it.
//
//   engine::Routine Blink() { while (true) { Toggle(); co_await engine::WaitForSeconds{0.5f}; } }
//   engine::Routines::Start(this, Blink());
//
// Give an awaiter with captures a name before awaiting it (`engine::WaitUntil done{...}; co_await done;`):
// GCC 12 can destroy a temporary awaiter of a co_await expression twice.

#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace engine {

class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  /// What the innermost suspended routine waits for.
  struct Wait {
    enum class Kind { None, Seconds, Realtime, Frame, Predicate } kind = Kind::None;
    double until = 0;      // game or real time, seconds
    int64_t frame = 0;     // frame of suspension
    std::function<bool()> predicate;
    bool whileTrue = false;  // WaitWhile: resume when the predicate turns false
  };

  struct promise_type {
    Wait wait;
    Handle parent;
    Handle child;
    int64_t suspendedFrame = -1;
    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(Handle h) noexcept {
        Handle p = h.promise().parent;
        if (p) {
          p.promise().child = {};
          return p;  // continue the awaiting routine at once
        }
        return std::noop_coroutine();
      }
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };

  Routine() = default;
  explicit Routine(Handle h) : m_handle(h) {}
  Routine(Routine&& o) noexcept : m_handle(std::exchange(o.m_handle, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Reset();
      m_handle = std::exchange(o.m_handle, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  bool valid() const { return static_cast<bool>(m_handle); }
  bool done() const { return !m_handle || m_handle.done(); }
  Handle release() { return std::exchange(m_handle, {}); }

  // Awaiting a routine runs it as a child: the parent continues when the child finishes.
  bool await_ready() const noexcept { return !m_handle || m_handle.done(); }
  std::coroutine_handle<> await_suspend(Handle parent) noexcept {
    m_handle.promise().parent = parent;
    parent.promise().child = m_handle;
    return m_handle;
  }
  void await_resume() const noexcept {}

 private:
  void Reset() {
    if (m_handle) m_handle.destroy();
    m_handle = {};
  }
  Handle m_handle;
};

/// Waits for seconds of scaled game time.
struct WaitForSeconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};
/// Waits for seconds of unscaled time.
struct WaitForSecondsRealtime {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};
/// Waits until the next frame's update.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};
/// Waits until the predicate holds (tested once per frame).
struct WaitUntil {
  std::function<bool()> predicate;
  bool await_ready() const { return predicate && predicate(); }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};
/// Waits while the predicate holds.
struct WaitWhile {
  std::function<bool()> predicate;
  bool await_ready() const { return !predicate || !predicate(); }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

}  // namespace engine
