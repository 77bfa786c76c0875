#pragma once
// PositionMap: position key → object, kept in insertion order so walking it is deterministic and follows the file.

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace game {

template <class T>
class PositionMap {
 public:
  struct Entry {
    std::string key;
    T* value = nullptr;
  };

  /// The object at `key`, or null.
  T* Find(std::string_view key) const {
    auto it = m_index.find(key);
    return it == m_index.end() ? nullptr : m_entries[it->second].value;
  }
  bool Contains(std::string_view key) const { return m_index.find(key) != m_index.end(); }

  /// Stores `value` at `key` and returns what was there before (null when the key is new). A replaced key keeps its
  /// place in the order; a new key goes last.
  T* Set(const std::string& key, T* value) {
    auto it = m_index.find(key);
    if (it != m_index.end()) return std::exchange(m_entries[it->second].value, value);
    m_index.emplace(key, m_entries.size());
    m_entries.push_back({key, value});
    return nullptr;
  }

  /// Removes `key`; returns the object that was there (null when absent).
  T* Erase(std::string_view key) {
    auto it = m_index.find(key);
    if (it == m_index.end()) return nullptr;
    size_t at = it->second;
    T* value = m_entries[at].value;
    m_entries.erase(m_entries.begin() + static_cast<std::ptrdiff_t>(at));
    m_index.erase(it);
    for (auto& [k, i] : m_index)
      if (i > at) --i;
    return value;
  }

  void Clear() {
    m_entries.clear();
    m_index.clear();
  }
  size_t size() const { return m_entries.size(); }
  bool empty() const { return m_entries.empty(); }
  /// Entries in insertion order.
  const std::vector<Entry>& entries() const { return m_entries; }
  typename std::vector<Entry>::const_iterator begin() const { return m_entries.begin(); }
  typename std::vector<Entry>::const_iterator end() const { return m_entries.end(); }
  /// The objects in insertion order.
  std::vector<T*> Values() const {
    std::vector<T*> out;
    out.reserve(m_entries.size());
    for (const Entry& e : m_entries) out.push_back(e.value);
    return out;
  }

 private:
  std::vector<Entry> m_entries;
  std::map<std::string, size_t, std::less<>> m_index;
};

}  // namespace game
