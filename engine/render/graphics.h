#pragma once
// Graphics: the drawing primitives components use, in logical screen pixels (origin bottom-left, y up).
//
// The renderer binds the device and the letterbox mapping before it asks components to draw; outside a frame
// every call is ignored, so components never need to know whether a renderer exists.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/sprite.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

/// Axis-aligned rectangle in logical screen pixels.
struct ScreenRect {
  float xMin = 0, yMin = 0, xMax = 0, yMax = 0;
  float width() const { return xMax - xMin; }
  float height() const { return yMax - yMin; }
  bool empty() const { return xMax <= xMin || yMax <= yMin; }
  bool Contains(Vector2 p) const { return p.x >= xMin && p.x <= xMax && p.y >= yMin && p.y <= yMax; }
  bool Overlaps(const ScreenRect& o) const {
    return xMin < o.xMax && o.xMin < xMax && yMin < o.yMax && o.yMin < yMax;
  }
  ScreenRect Intersect(const ScreenRect& o) const;
  ScreenRect Union(const ScreenRect& o) const;
  /// Bounding box of points.
  static ScreenRect Around(const Vector2* points, int count);
};

/// One vertex of a triangle list: screen position, tint, texture coordinate (0..1 over the whole texture).
struct DrawVertex {
  Vector2 position;
  Color color;
  Vector2 uv;
};

class Graphics {
 public:
  /// True while the renderer is drawing a frame.
  static bool drawing() { return s_renderer != nullptr; }

  /// Draws a texture region onto a quad. corners: where the region's bottom-left, bottom-right, top-right and
  /// top-left land (swap them to flip). Rectangular quads go through the smooth rotate-and-scale path.
  static void DrawQuad(const std::string& texture, const PixelRect& source, const Vector2 corners[4], Color tint);
  static void DrawQuad(SDL_Texture* texture, const PixelRect& source, const Vector2 corners[4], Color tint);
  /// Edges of a source region that meet another piece of the same picture (nine slices).
  enum SealedEdge : uint8_t { kSealLeft = 1, kSealBottom = 2, kSealRight = 4, kSealTop = 8 };
  /// The same for one piece of a picture drawn in pieces: on a graphics device the sealed edges never sample the
  /// texels beyond them (a stretched piece would blend its neighbour's colours in over several pixels).
  static void DrawQuad(const std::string& texture, const PixelRect& source, const Vector2 corners[4], Color tint,
                       uint8_t sealedEdges);
  /// Sealed edges of piece (column, row) of three by three, rows counted from the bottom.
  static uint8_t SealedEdgesOfSlice(int column, int row);
  /// Textured (or, with an empty texture name, plain) triangles; indices in threes.
  static void DrawTriangles(const std::string& texture, const std::vector<DrawVertex>& vertices,
                            const std::vector<int>& indices);
  /// Plain coloured triangles.
  static void FillTriangles(const std::vector<DrawVertex>& vertices, const std::vector<int>& indices);
  static void FillRect(const ScreenRect& rect, Color color);

  /// Restricts drawing to a rectangle (intersected with the current one) until PopClip.
  static void PushClip(const ScreenRect& rect);
  static void PopClip();
  /// The current clip, or the whole screen.
  static ScreenRect currentClip();

  /// Mask passes: drawing replaces destination pixels (alpha included) instead of blending.
  static void SetReplaceBlend(bool on) { s_replace = on; }
  static bool replaceBlend() { return s_replace; }
  /// Writes fully transparent pixels over the triangles (cuts a mask shape out of an offscreen layer).
  static void CutTriangles(const std::vector<Vector2>& positions, const std::vector<int>& indices);

  /// Logical screen point → output pixel (top-left origin) under the current binding.
  static Vector2 ToOutput(Vector2 screen);
  /// Output pixels per logical pixel.
  static float outputScale() { return s_scale; }

  /// Re-applies the clip after the renderer switched targets.
  static void ApplyClip();
  /// The bound renderer is SDL's software one (no smooth filtering for triangles, pieces cut to whole pixels).
  static bool software() { return s_software; }
  /// A nine-sliced picture composed at width x height output pixels (borders `from` in texture pixels, `to` in
  /// output pixels), made on first use and kept while it is drawn at that size; null on failure. Lets the software
  /// renderer turn a sliced sprite as one picture, without seams between its pieces.
  static SDL_Texture* SlicedCopyOf(const std::string& texture, const PixelRect& source, const SpriteBorder& from,
                                   const SpriteBorder& to, int width, int height);
  /// Frees the rescaled copies of big pictures kept for the software renderer (the renderer closes).
  static void ReleaseDeviceCopies();
  /// Rescaled copies held now (diagnostics, tests).
  static size_t scaledCopies();
  /// Called by the renderer around a frame (null renderer unbinds).
  static void Bind(SDL_Renderer* renderer, float viewportX, float viewportY, float scale, int logicalWidth,
                   int logicalHeight);

  /// Fingerprint pass: while on, every primitive folds what it would draw (texture and its version, geometry,
  /// colours, clip, blend) into a hash and touches no device. Two passes with the same hash draw the same picture,
  /// which lets a window skip frames where nothing on screen changed.
  static void BeginFingerprint();
  static uint64_t EndFingerprint();
  static bool fingerprinting() { return s_fingerprint; }
  /// Folds a value of the caller's own into the running fingerprint (e.g. where a mask pass begins).
  static void FoldIntoFingerprint(uint64_t value);

 private:
  static inline SDL_Renderer* s_renderer = nullptr;
  static inline float s_vx = 0, s_vy = 0, s_scale = 1;
  static inline int s_lw = 0, s_lh = 0;
  static inline bool s_replace = false;
  static void DrawQuadOf(SDL_Texture* texture, const std::string* name, const PixelRect& source,
                         const Vector2 corners[4], Color tint, uint8_t sealedEdges = 0);
  static SDL_Texture* CopyOf(const std::string& name, SDL_Texture* texture, const PixelRect& source,
                             const SpriteBorder& from, const SpriteBorder& to, int width, int height, int minStreak);
  static SDL_Texture* ScaledCopyOf(const std::string& name, SDL_Texture* texture, const PixelRect& source, int width,
                                   int height);
  static inline bool s_software = false;  // the bound renderer is SDL's software one
  static inline uint64_t s_frame = 0;     // frames bound so far
  static inline std::vector<ScreenRect> s_clips;
  static inline bool s_fingerprint = false;
  static inline uint64_t s_hash = 0;
  static void Fold(const void* data, size_t bytes);
};

}  // namespace engine
