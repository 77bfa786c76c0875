#pragma once
// Event: a multicast callback for the game's static notifications, safe to change while it is being raised.

#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

/// Handle returned by Subscribe; 0 is never a valid handle.
using EventHandle = uint64_t;

namespace detail {
/// Handles are unique across all events, so a stale handle kept from an event that has since been replaced (a
/// scene's event re-created on the next visit) never removes somebody else's callback.
inline EventHandle NextEventHandle() {
  static EventHandle next = 0;
  return ++next;
}
}  // namespace detail

template <class... Args>
class Event {
 public:
  using Callback = std::function<void(Args...)>;

  /// Adds a callback; it is called after the ones added before it. A callback added during a raise is
  /// not called by that raise.
  EventHandle Subscribe(Callback cb) {
    EventHandle h = detail::NextEventHandle();
    m_entries.push_back({h, std::move(cb)});
    return h;
  }
  /// Removes a callback; safe during a raise (also from inside the callback itself). Unknown handles are ignored.
  void Unsubscribe(EventHandle h) {
    for (auto& e : m_entries) {
      if (e.handle == h) {
        e.handle = 0;
        m_dirty = true;
      }
    }
    if (m_raising == 0) Compact();
  }
  /// Calls every callback in subscription order.
  void Raise(Args... args) {
    ++m_raising;
    size_t n = m_entries.size();
    for (size_t i = 0; i < n && i < m_entries.size(); ++i) {
      if (m_entries[i].handle == 0) continue;
      Callback cb = m_entries[i].cb;  // a copy: the callback may unsubscribe itself
      cb(args...);
    }
    if (--m_raising == 0) Compact();
  }
  void operator()(Args... args) { Raise(args...); }
  size_t Count() const {
    size_t c = 0;
    for (auto& e : m_entries) c += e.handle != 0;
    return c;
  }
  void Clear() {
    for (auto& e : m_entries) e.handle = 0;
    m_dirty = true;
    if (m_raising == 0) Compact();
  }

 private:
  struct Entry {
    EventHandle handle;
    Callback cb;
  };
  void Compact() {
    if (!m_dirty) return;
    std::erase_if(m_entries, [](const Entry& e) { return e.handle == 0; });
    m_dirty = false;
  }
  std::vector<Entry> m_entries;
  int m_raising = 0;
  bool m_dirty = false;
};

}  // namespace engine
