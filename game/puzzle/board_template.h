#pragma once
// BoardTemplate: the data of one board kind's template as shipped in resources ("Wexo\BoardTemplates\<kind>"):
// its shape class, sprite size, body settings, outline as convex pieces, anchor points for the shape test, and the
// extra named points some shape classes read (disc centres).

#include <string>
#include <vector>

namespace game {

/// A point in board-local units.
struct TemplatePoint {
  float x = 0;
  float y = 0;
  template <class V>
  void Fields(V& v) {
    v("x", x);
    v("y", y);
  }
};

/// One convex piece of a board's outline.
struct TemplatePiece {
  std::vector<TemplatePoint> points;
  template <class V>
  void Fields(V& v) {
    v("points", points);
  }
};

/// A named point of the template (a child transform such as "cicle2").
struct TemplateExtra {
  std::string name;
  float x = 0;
  float y = 0;
  template <class V>
  void Fields(V& v) {
    v("name", name);
    v("x", x);
    v("y", y);
  }
};

struct BoardTemplate {
  /// Shape class the board's item is made of ("barBoard", "trigleBoard", ...).
  std::string shapeClass;
  /// Size of the main sprite, board-local units.
  float spriteWidth = 1;
  float spriteHeight = 1;
  /// Body settings: mass units, linear and angular damping per second.
  float mass = 1;
  float drag = 0;
  float angularDrag = 0.05f;
  /// The solid wood: convex pieces in board-local units.
  std::vector<TemplatePiece> outline;
  /// Anchor points in board-local units, in the order the shape test reads them.
  std::vector<TemplatePoint> anchors;
  std::vector<TemplateExtra> extras;
  template <class V>
  void Fields(V& v) {
    v("shapeClass", shapeClass);
    v("spriteWidth", spriteWidth);
    v("spriteHeight", spriteHeight);
    v("mass", mass);
    v("drag", drag);
    v("angularDrag", angularDrag);
    v("outline", outline);
    v("anchors", anchors);
    v("extras", extras);
  }
};

}  // namespace game
