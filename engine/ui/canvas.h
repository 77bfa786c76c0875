#pragma once
// Canvas: the root of a UI tree. It scales its reference resolution to the screen (match width or height), lays
// out its RectTransforms, draws its subtree in hierarchy order and answers pointer hits topmost first.

#include <string>
#include <vector>

#include "engine/render/drawable.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

enum class CanvasRenderMode {
  ScreenSpaceOverlay,  ///< drawn over the whole scene
  ScreenSpaceCamera,   ///< drawn among the scene's sprites at its sortingOrder
};
enum class CanvasScaleMode {
  ConstantPixelSize,   ///< one canvas unit is `scaleFactorOverride` screen pixels
  ScaleWithScreenSize, ///< the reference resolution is fitted to the screen
};

class Canvas : public Drawable {
 public:
  CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpaceOverlay;
  CanvasScaleMode scaleMode = CanvasScaleMode::ScaleWithScreenSize;
  /// Size the layout was made for, canvas units.
  Vector2 referenceResolution{1080, 1920};
  /// 0 matches the screen width, 1 the height; between blends logarithmically.
  float matchWidthOrHeight = 0.0f;
  /// Screen pixels per canvas unit with ConstantPixelSize.
  float scaleFactorOverride = 1.0f;

  /// Screen pixels per canvas unit now.
  float scaleFactor() const;
  /// Canvas size in canvas units (the screen divided by the scale factor).
  Vector2 size() const;

  /// Lays out the tree (root rectangle from the screen, then every RectTransform top-down).
  void Layout();
  /// Topmost element under a screen point that takes hits, or null (respects canvas groups).
  GameObject* Raycast(Vector2 screen);

  /// Enabled root canvases, topmost first (overlays above camera canvases, higher sortingOrder first).
  static std::vector<Canvas*> CanvasesTopFirst();
  /// Topmost hit over every canvas.
  static GameObject* RaycastAll(Vector2 screen);
  /// Lays out every canvas.
  static void LayoutAll();

  void Awake() override;
  void Draw(const DrawSpace& space) override;
  bool OwnsChildren() const override { return true; }
  bool overlay() const override { return renderMode == CanvasRenderMode::ScreenSpaceOverlay; }
  std::string TypeName() const override { return "Canvas"; }

 private:
  bool isRootCanvas() const;
};

}  // namespace engine::ui
