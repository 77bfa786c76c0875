/*
 * Maps shape class names to functions that attach the matching component; one table serves
 * creating, checking and listing.
 */
#include "game/puzzle/board_shapes.h"

#include "game/puzzle/boards/board_kinds.h"

namespace game {

namespace {
// Gives every class the same function signature, so the table can hold plain function pointers.
template <class T>
Board_Item* Add(engine::GameObject& g) { return g.AddComponent<T>(); }
struct Entry {
  const char* name;
  Board_Item* (*add)(engine::GameObject&);
};
// Recipe and special rows expand alike, because attaching needs only the class; row order is what
// Names returns.
const Entry kShapes[] = {{"Board_Item", &Add<Board_Item>},
#define SCREWFALL_SHAPE_ENTRY(Class, ...) {#Class, &Add<Class>},
                         SCREWFALL_BOARD_KINDS(SCREWFALL_SHAPE_ENTRY, SCREWFALL_SHAPE_ENTRY)
#undef SCREWFALL_SHAPE_ENTRY
};
}  // namespace

// Names must match exactly, including case; an unknown one leaves the object unchanged.
Board_Item* BoardShapes::Add(engine::GameObject& object, std::string_view shapeClass) {
  for (const Entry& e : kShapes)
    if (shapeClass == e.name) return e.add(object);
  return nullptr;
}

bool BoardShapes::Has(std::string_view shapeClass) {
  for (const Entry& e : kShapes)
    if (shapeClass == e.name) return true;
  return false;
}

std::vector<std::string> BoardShapes::Names() {
  std::vector<std::string> out;
  for (const Entry& e : kShapes) out.emplace_back(e.name);
  return out;
}

}  // namespace game
