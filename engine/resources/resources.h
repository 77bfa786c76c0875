#pragma once
// Resources: loads shipped game data by the game's resource paths, at once or in a later frame.
//
// "Wexo\Level\Easy\data_1" is the file Wexo/Level/Easy/data_1.txt (or .json, .bytes, or the exact name) under the
// resource root. The root is, in this order: Resources::SetRoot, $SCREWFALL_RESOURCES, <exe>/../share/screwfall/
// resources when it exists, and the source tree's resources/ folder. A missing resource gives an empty result and
// exactly one log line; a path that would leave the root is refused with one log line.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/resources/resource_request.h"

namespace engine {

class Resources {
 public:
  /// The file's text (a leading UTF-8 byte-order mark removed), or nullopt when missing, refused or unreadable.
  static std::optional<std::string> LoadText(std::string_view path);
  /// The file's bytes as they are.
  static std::optional<std::vector<uint8_t>> LoadBytes(std::string_view path);
  /// True when the path maps to a file; quiet (no log line).
  static bool Exists(std::string_view path);
  /// The file a path maps to, trying the extensions in order ("" = the exact name); quiet. Loaders of other kinds
  /// of data (textures, sounds) use it with their own extensions.
  static std::optional<std::filesystem::path> Resolve(std::string_view path,
                                                      const std::vector<std::string>& extensions);

  using TextCallback = std::function<void(const std::optional<std::string>& text)>;
  /// Loads in a later frame (the update phase of the next frame that begins after this call) and then calls
  /// done, unless the request was cancelled or the owner's token has died meanwhile.
  static std::shared_ptr<ResourceRequest> LoadTextAsync(std::string_view path, TextCallback done = {},
                                                        std::weak_ptr<LifeToken> owner = {});
  /// Requests not yet completed.
  static size_t PendingCount();
  /// Forgets queued requests without completing them (tests).
  static void ResetPending();

  /// Uses dir as the resource root; an empty path goes back to the default (reading the environment again).
  static void SetRoot(const std::filesystem::path& dir);
  static std::filesystem::path Root();

  /// Files above this size are refused (a damaged or wrong file must not exhaust memory), bytes.
  static constexpr uintmax_t kMaxFileSize = 64u * 1024u * 1024u;

  /// Completes the due requests; called by the loop's update phase.
  static void CompleteDue();
};

}  // namespace engine
