#pragma once
// ResourceRequest: a text load that completes in a later frame; poll it or pass a callback.

#include <optional>
#include <string>

namespace engine {

struct ResourceRequest {
  /// The game path that was asked for.
  std::string path;
  /// Set in the frame the load completes (found or not).
  bool isDone = false;
  /// 0 while queued, 1 once done.
  float progress = 0;
  /// The text once done; empty when the resource is missing or refused.
  std::optional<std::string> text;
  /// A cancelled request completes without loading and without its callback.
  bool cancelled = false;

  bool found() const { return text.has_value(); }
  void Cancel() { cancelled = true; }
};

}  // namespace engine
