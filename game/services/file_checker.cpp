/*
 * In test mode, loads a small record, turns its flags into one warning text and shows that on a
 * canvas.
 */
#include "game/services/file_checker.h"

#include "engine/json/json.h"
#include "engine/resources/resources.h"
#include "engine/ui/text.h"

namespace game {

std::string FileChecker::WarningText(const LumToolData& data) {
  if (data.isMissInstallReferer)
    return data.isMissSDKSignature ? "Missing SDK Signature and Install Referrer" : "Missing Install Referrer";
  if (data.isMissSDKSignature) return "Missing SDK Signature";
  return {};
}

void FileChecker::Init(bool test) {
  isTest = test;
  if (!test || !enableLUM) return;
  std::optional<std::string> text = engine::Resources::LoadText(kResource);
  // An absent or unreadable record ends the check silently, just like a record with nothing
  // missing.
  if (!text) return;
  engine::JsonResult<LumToolData> data = engine::JsonRead<LumToolData>(*text, kResource);
  if (!data.Ok()) return;
  const std::string message = WarningText(data.Value());
  if (message.empty()) return;
  // Both pointers are optional, and the text is set before the canvas becomes visible.
  if (warning) warning->text = message;
  if (canvasWarning) canvasWarning->SetActive(true);
}

}  // namespace game
