/*
 * Builds the objects behind the puzzle's item pools. RegisterAll binds a builder function to each
 * template name, and AddSpawners gives each spawner the name it copies from; the two must agree,
 * since a spawner finds its template by that string alone. When a pool has no idle item, its
 * spawner instantiates the template, and the builder adds colliders, pictures and the item
 * component. Every builder has to add the component its spawner asks for, or CreateItem destroys
 * the new object and returns null. Board templates differ from the rest in being driven by data
 * loaded from resources.
 */
#include "game/puzzle/puzzle_templates.h"

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/prefabs.h"
#include "engine/json/json.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/polygon_collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_library.h"
#include "engine/render/sprite_mask.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources/resources.h"
#include "game/level_format/board_kinds.h"
#include "game/level_format/stage_rules.h"
#include "game/puzzle/board_material.h"
#include "game/puzzle/pools/board_spawner_set.h"
#include "game/puzzle/puzzle_spawners.h"
#include "game/puzzle/auto_displayer_particle.h"
#include "game/puzzle/board_item.h"
#include "game/puzzle/board_shapes.h"
#include "game/puzzle/key_item.h"
#include "game/puzzle/key_new_item.h"
#include "game/puzzle/lock_item.h"
#include "game/puzzle/nail_item.h"
#include "game/puzzle/particle_nail_item.h"
#include "engine/render/text_renderer.h"
#include "game/puzzle/ad_item.h"
#include "game/puzzle/bg_item.h"
#include "game/puzzle/boom_board_item.h"
#include "game/puzzle/boom_item.h"
#include "game/puzzle/hint_item.h"
#include "game/puzzle/physics_layers.h"
#include "game/puzzle/slot_board_item.h"
#include "game/puzzle/slot_item.h"
#include "game/puzzle/stage_hints.h"

namespace game {

namespace {

// Makes a child object with a renderer and returns the renderer, so callers can set its size or
// link it to an item. A null or unknown sprite name is not an error: the renderer stays without a
// picture and nothing is logged.
engine::SpriteRenderer* AddSprite(engine::GameObject& parent, const char* name, int order, const char* sprite) {
  engine::GameObject* g = engine::GameObject::Create(name, parent.transform());
  auto* r = g->AddComponent<engine::SpriteRenderer>();
  r->sortingOrder = order;
  if (sprite && engine::SpriteLibrary::Has(sprite)) r->SetSprite(std::string(sprite));
  return r;
}

// The collider sits on the root and is solid, unlike the trigger of a hole, so boards are stopped
// by it. The head's scale therefore changes only the head and its outline, not the collider or the
// foot.
void BuildNail(engine::GameObject& g) {
  g.SetTag("Nail");
  g.SetLayer(PhysicsLayers::kDefaultNail);
  auto* collider = g.AddComponent<engine::CircleCollider2D>();
  collider->SetRadius(PuzzleTemplates::kNailRadius);
  engine::SpriteRenderer* head = AddSprite(g, "head", PhysicsLayers::kNailHeadSortOrder, "screw_head");
  head->size = {0.4f, 0.4f};
  // The head rests a little below the lifted scale (0.4), so lifting pops it up towards the player; its picture is
  // drawn larger to match (see PuzzleTemplates::kHeadRestScale).
  head->transform()->SetLocalScale({PuzzleTemplates::kHeadRestScale, PuzzleTemplates::kHeadRestScale, 1});
  // A child of the head, so it follows the head's scale, and one sorting step lower, so only its
  // rim shows.
  engine::SpriteRenderer* outline =
      AddSprite(*head->gameObject(), "outline", PhysicsLayers::kNailHeadSortOrder - 1, "screw_outline");
  // The rim is (0.46 - 0.4) / 2 = 0.03 wide on each side, before the head's scale.
  outline->size = {0.46f, 0.46f};
  outline->SetEnabled(false);
  AddSprite(g, "foot", 48, "screw_foot")->size = {0.2f, 0.2f};
  g.AddComponent<Nail_Item>();
}

// The collider is a trigger, so a backdrop hole can be detected without blocking nails or boards.
void BuildSlot(engine::GameObject& g) {
  g.SetTag("Slot");
  auto* collider = g.AddComponent<engine::CircleCollider2D>();
  collider->SetRadius(PuzzleTemplates::kSlotRadius);
  collider->SetIsTrigger(true);
  AddSprite(g, "sprite", 1, "hole")->size = {0.5f, 0.5f};
  g.AddComponent<Slot_Item>();
}

// A hole in a board, made of a trigger, a sprite mask and a rim picture. The mask works together
// with the wood sprite in BuildBoard, which is drawn only outside masks.
void BuildSlotBoard(engine::GameObject& g) {
  g.SetTag("HigleJoint2d");
  auto* collider = g.AddComponent<engine::CircleCollider2D>();
  collider->SetRadius(PuzzleTemplates::kBoardHoleRadius);
  collider->SetIsTrigger(true);
  engine::GameObject* maskObject = engine::GameObject::Create("mask", g.transform());
  auto* mask = maskObject->AddComponent<engine::SpriteMask>();
  // Same radius as the trigger, so the opening the player sees is the area that is detected.
  // Change both together.
  mask->circleRadius = PuzzleTemplates::kBoardHoleRadius;
  // Order 6 puts the rim just above the wood at 5. At 0.44 across it covers the edge of the 0.4
  // wide opening by 0.02 on each side.
  AddSprite(g, "border", 6, "board_hole_rim")->size = {0.44f, 0.44f};
  g.AddComponent<Slot_board_Item>();
}

void BuildParticleNail(engine::GameObject& g) {
  auto* particles = g.AddComponent<engine::ParticleSystem>();
  particles->playOnAwake = false;
  particles->duration = 0.2f;
  particles->lifetimeMin = 0.15f;
  particles->lifetimeMax = 0.3f;
  auto* item = g.AddComponent<ParticleNailItem>();
  // The displayer needs both references: the particle system and the pooled item it belongs to.
  auto* displayer = g.AddComponent<AutoDisplayerParticle>();
  displayer->particle = particles;
  displayer->particleNail = item;
}

template <class T>
void BuildSimple(engine::GameObject& g, const char* sprite, int order) {
  AddSprite(g, "sprite", order, sprite);
  g.AddComponent<T>();
}

// The blast of a bomb: one burst of sparks and smoke, off until the bomb goes off.
engine::ParticleSystem* AddBlast(engine::GameObject& g, float size) {
  engine::GameObject* holder = engine::GameObject::Create("particleBoom", g.transform());
  auto* p = holder->AddComponent<engine::ParticleSystem>();
  p->playOnAwake = false;
  p->duration = 0.6f;
  p->burstCount = 48;
  p->lifetimeMin = 0.35f;
  p->lifetimeMax = 0.8f;
  // Only speed and particle size follow the size argument; count, lifetime, gravity and drag stay
  // fixed. A size of 1.2 gives speeds from 3.0 to 7.2 and particles from 0.144 to 0.384.
  p->speedMin = 2.5f * size;
  p->speedMax = 6.0f * size;
  p->gravity = {0, -3.0f};
  p->drag = 2.0f;
  p->sizeMin = 0.12f * size;
  p->sizeMax = 0.32f * size;
  p->startColors = {engine::Color(1.0f, 0.84f, 0.3f, 1), engine::Color(1.0f, 0.5f, 0.12f, 1),
                    engine::Color(0.95f, 0.25f, 0.1f, 1), engine::Color(0.35f, 0.33f, 0.32f, 1)};
  // Particles fade to transparent while shrinking to 0.4 of their size, so they do not pop out of
  // view when their lifetime ends.
  p->colorOverLife = {{0, engine::Color::White()}, {1, engine::Color(1, 1, 1, 0)}};
  p->sizeOverLife = {{0, 1.0f}, {1, 0.4f}};
  p->sortingOrder = 120;
  // The holder object is switched off, not just the component, so the returned system sits on an
  // inactive object until someone activates the holder.
  holder->SetActive(false);
  return p;
}

// A standing bomb: its picture, the number on it, the blast, and a trigger area boards can sweep into.
void BuildBoom(engine::GameObject& g) {
  auto* area = g.AddComponent<engine::CircleCollider2D>();
  area->SetRadius(0.3f);
  area->SetIsTrigger(true);
  engine::SpriteRenderer* picture = AddSprite(g, "sprite", 70, "bomb_move");
  picture->drawMode = engine::SpriteDrawMode::Sliced;
  picture->size = {Boom_Item::kMovePictureSize, Boom_Item::kMovePictureSize};
  engine::GameObject* canvas = engine::GameObject::Create("canvas", g.transform());
  auto* label = canvas->AddComponent<engine::TextRenderer>();
  label->characterSize = Boom_Item::kMoveNumberSize;
  label->style.bold = true;
  label->style.outlineWidth = 3;
  label->style.outlineColor = engine::Color(0.08f, 0.05f, 0.05f, 0.9f);
  // Above the bomb picture at 70, so the number is not hidden by it.
  label->sortingOrder = 72;
  auto* bomb = g.AddComponent<Boom_Item>();
  bomb->spriteBoom = picture;
  bomb->canvas = canvas;
  bomb->textTime = label;
  bomb->particleBoom = AddBlast(g, 1.0f);
}

// A bomb on a board: the picture, the lit fuse shown once armed, the blast, and a trigger that rides the board.
void BuildBoomBoard(engine::GameObject& g) {
  auto* area = g.AddComponent<engine::CircleCollider2D>();
  // Taken from the stage rules instead of a local number, so the trigger and the rules share one
  // radius.
  area->SetRadius(static_cast<float>(StageRules::kBoardBombRadius));
  area->SetIsTrigger(true);
  engine::SpriteRenderer* picture = AddSprite(g, "sprite", 70, "bomb_board");
  picture->drawMode = engine::SpriteDrawMode::Sliced;
  picture->size = {BoomBoardItem::kPictureSize, BoomBoardItem::kPictureSize};
  // The spark sits on the fuse's tip; it stays dark until the bomb is armed.
  engine::SpriteRenderer* fuse = AddSprite(g, "effectBoom", 71, "bomb_spark");
  fuse->drawMode = engine::SpriteDrawMode::Sliced;
  fuse->size = {0.42f, 0.42f};
  // The fuse tip is stored as a fraction of the picture's size, so multiplying keeps the spark on
  // the tip when kPictureSize changes.
  fuse->transform()->SetLocalPosition({BoomBoardItem::kFuseTipX * BoomBoardItem::kPictureSize,
                                       BoomBoardItem::kFuseTipY * BoomBoardItem::kPictureSize, 0});
  auto* bomb = g.AddComponent<BoomBoardItem>();
  bomb->spriteRenderer = picture;
  bomb->effectBoom = fuse->gameObject();
  bomb->effectBoom->SetActive(false);
  bomb->particleBoom = AddBlast(g, 1.2f);
}

// A hint card: dark ink on a paper panel that the placer sizes to the text.
void BuildHint(engine::GameObject& g) {
  engine::SpriteRenderer* paper = AddSprite(g, "paper", 109, "hint_panel");
  paper->drawMode = engine::SpriteDrawMode::Sliced;
  engine::GameObject* text = engine::GameObject::Create("text", g.transform());
  auto* label = text->AddComponent<engine::TextRenderer>();
  label->characterSize = StageHints::kTextSize;
  label->style.bold = true;
  label->style.color = engine::Color::FromRgba8(58, 36, 20, 255);
  label->sortingOrder = 110;
  // The item keeps the label, through which the card's text can be reached; the label must stay
  // one order above the paper at 109.
  g.AddComponent<Hint_Item>()->textIdHint = label;
}

// The trigger lets a flying key enter the lock instead of bouncing off it. Order 60 draws the lock
// over the board wood at 5 and under the key at 100, so the key passes in front.
void BuildLock(engine::GameObject& g) {
  engine::SpriteRenderer* r = AddSprite(g, "sprite", 60, "lock");
  auto* area = g.AddComponent<engine::CircleCollider2D>();
  area->SetRadius(PuzzleTemplates::kLockRadius);
  area->SetIsTrigger(true);
  g.AddComponent<Lock_Item>()->spriteRenderer = r;
}

// A key is a trigger that boards sweep into. It carries a weightless body of its own so that its flight, which
// moves it by its transform, is seen by the lock's trigger (two bodies that are not simulated never meet).
template <class T>
void BuildKey(engine::GameObject& g) {
  g.SetTag("Key");
  engine::SpriteRenderer* r = AddSprite(g, "sprite", 100, "key");
  auto* rb = g.AddComponent<engine::Rigidbody2D>();
  rb->SetBodyType(engine::RigidbodyType2D::Dynamic);
  rb->SetGravityScale(0);
  auto* area = g.AddComponent<engine::CircleCollider2D>();
  area->SetRadius(PuzzleTemplates::kKeyRadius);
  area->SetIsTrigger(true);
  T* key = g.AddComponent<T>();
  // Checked at compile time, so an item type without a spriteRenderer member can still use this
  // builder; its picture is then simply not linked.
  if constexpr (requires { key->spriteRenderer; }) key->spriteRenderer = r;
}

}  // namespace

// Gives nothing in three cases: the resource is missing, its JSON cannot be read, or the parsed
// data lacks a shape class or an outline. Whether the shape class fits the kind is not checked
// here; RegisterAll compares it with the kind table.
std::optional<BoardTemplate> PuzzleTemplates::LoadBoardTemplate(std::string_view kind) {
  const std::string path = std::string(kBoardTemplateFolder) + std::string(kind);
  std::optional<std::string> text = engine::Resources::LoadText(path);
  if (!text) return std::nullopt;
  engine::JsonResult<BoardTemplate> data = engine::JsonRead<BoardTemplate>(*text, path);
  if (!data.Ok()) return std::nullopt;
  BoardTemplate t = data.Value();
  if (t.outline.empty() || t.shapeClass.empty()) {
    engine::Log::Error(path + ": a board template needs a shape class and an outline");
    return std::nullopt;
  }
  return t;
}

BoardTemplate PuzzleTemplates::FallbackBoard(std::string_view shapeClass) {
  BoardTemplate t;
  t.shapeClass = std::string(shapeClass);
  t.spriteWidth = 2;
  t.spriteHeight = 0.5f;
  // One ring, counterclockwise from the lower left corner. Its extents, -1 to 1 and -0.25 to 0.25,
  // match the sprite size above and must change with it.
  t.outline.push_back({{{-1, -0.25f}, {1, -0.25f}, {1, 0.25f}, {-1, 0.25f}}});
  // Each anchor lies 0.1 inside both edges of its corner, for example 1 - 0.9 and 0.25 - 0.15.
  // Mass, drag and the other fields keep the defaults of BoardTemplate.
  t.anchors = {{-0.9f, -0.15f}, {0.9f, -0.15f}, {0.9f, 0.15f}, {-0.9f, 0.15f}};
  return t;
}

// The object's name matters here: it selects the wood picture and, with "_shadow" added, the
// shadow picture. A board whose name matches no sprite still gets its body and outline but shows
// no wood.
void PuzzleTemplates::BuildBoard(engine::GameObject& g, const BoardTemplate& data) {
  g.SetTag("Board");
  g.SetLayer(PhysicsLayers::kFirstBoard);
  auto* rb = g.AddComponent<engine::Rigidbody2D>();
  // A kinematic body is not moved by gravity or contacts, so a new board stays where it is placed.
  // The mass and drag values matter once the body is made dynamic.
  rb->SetBodyType(engine::RigidbodyType2D::Kinematic);
  rb->SetMass(data.mass);
  rb->SetDrag(data.drag);
  rb->SetAngularDrag(data.angularDrag);
  auto* outline = g.AddComponent<engine::PolygonCollider2D>();
  outline->SetSharedMaterial(BoardMaterial::Shared());
  for (size_t i = 0; i < data.outline.size(); ++i) {
    std::vector<engine::Vector2> points;
    for (const TemplatePoint& p : data.outline[i].points) points.push_back({p.x, p.y});
    // Each ring of the data becomes the collider path with the same index; the fallback bar fills
    // only path 0.
    outline->SetPath(static_cast<int>(i), std::move(points));
  }
  // The drop shadow lies under the wood, outside its outline: same order as the board, earlier in the hierarchy,
  // so it falls on the boards below and never on its own wood.
  const std::string shadowName = g.name() + "_shadow";
  AddSprite(g, "shadow", 5, shadowName.c_str());
  engine::SpriteRenderer* sprite = AddSprite(g, "spritemain", 5, g.name().c_str());
  sprite->size = {data.spriteWidth, data.spriteHeight};
  // Board holes are see-through: the masks of the board's holes cut the wood away.
  sprite->maskInteraction = engine::SpriteMaskInteraction::VisibleOutsideMask;
  engine::GameObject* anchors = engine::GameObject::Create("anchors", g.transform());
  for (size_t i = 0; i < data.anchors.size(); ++i) {
    // Names follow the data's order, anchor0 first, so reordering anchors in the data changes
    // which point each name refers to.
    engine::GameObject* a = engine::GameObject::Create("anchor" + std::to_string(i), anchors->transform());
    a->transform()->SetLocalPosition({data.anchors[i].x, data.anchors[i].y, 0});
  }
  for (const TemplateExtra& e : data.extras) {
    // Extras hang directly under the board with their own names, not under "anchors".
    engine::GameObject* a = engine::GameObject::Create(e.name, g.transform());
    a->transform()->SetLocalPosition({e.x, e.y, 0});
  }
  if (!BoardShapes::Add(g, data.shapeClass)) {
    engine::Log::Error("PuzzleTemplates: unknown shape class " + data.shapeClass + "; the board accepts every point");
    // Without this the object would carry no board item at all; the plain base class keeps the
    // board usable.
    g.AddComponent<Board_Item>();
  }
}

void PuzzleTemplates::AddSpawners(engine::GameObject& host) {
  // Must come before any spawner is asked for an item, because instantiating looks the template up
  // by name. Repeated calls are cheap.
  RegisterAll();
  // The name is assigned after AddComponent, which is early enough: it is read when an item is
  // made, not in the spawner's Awake. That Awake also marks the root of the host as surviving
  // scene loads, so the whole hierarchy above and below the host stays with it.
  host.AddComponent<NailSpawner>()->_poolItemPrefab = kNail;
  host.AddComponent<slot_Spawner>()->_poolItemPrefab = kSlot;
  host.AddComponent<slotboard_Spawn>()->_poolItemPrefab = kSlotBoard;
  host.AddComponent<ParticleNailSpawner>()->_poolItemPrefab = kParticleNail;
  host.AddComponent<BoomSpawner>()->_poolItemPrefab = "Boom_Item";
  host.AddComponent<BoomBoardSpawner>()->_poolItemPrefab = "BoomBoardItem";
  host.AddComponent<LockSpawner>()->_poolItemPrefab = "Lock_Item";
  host.AddComponent<KeySpawner>()->_poolItemPrefab = "Key_Item";
  host.AddComponent<KeyNewItemSpawner>()->_poolItemPrefab = "KeyNew_Item";
  host.AddComponent<Ad_Spawner>()->_poolItemPrefab = "Ad_Item";
  host.AddComponent<bg_Spawner>()->_poolItemPrefab = "Bg_Item";
  host.AddComponent<Hint_Spawner>()->_poolItemPrefab = "Hint_Item";
  BoardSpawnerSet<Board_Item>::AddAll(host);
}

void PuzzleTemplates::RegisterAll() {
  static bool done = false;
  if (done) return;
  // Set before the work, so a failed board kind is not tried again later; its fallback stays
  // registered for the rest of the run.
  done = true;
  for (const BoardKindInfo& k : BoardKinds::All()) {
    std::optional<BoardTemplate> data = LoadBoardTemplate(k.kind);
    if (!data) {
      engine::Log::Error("PuzzleTemplates: board kind " + std::string(k.kind) + " has no usable data; using a bar");
      // Every kind in the table ends up registered, with its own data or with the bar, so a
      // spawner never lacks a template because of bad data.
      data = FallbackBoard(k.shapeClass);
    } else if (data->shapeClass != k.shapeClass) {
      engine::Log::Warning("PuzzleTemplates: board kind " + std::string(k.kind) + " names shape class " +
                           data->shapeClass + "; the kind table says " + std::string(k.shapeClass));
      // The kind table wins over the data, since the shape class decides which board component
      // BuildBoard adds.
      data->shapeClass = std::string(k.shapeClass);
    }
    // The data is copied into the lambda because the builder runs later, whenever a board is
    // instantiated, when this loop's local is gone.
    engine::Prefabs::Register(std::string(k.kind), [t = *data](engine::GameObject& g) { BuildBoard(g, t); });
  }
  engine::Prefabs::Register(kNail, &BuildNail);
  engine::Prefabs::Register(kSlot, &BuildSlot);
  engine::Prefabs::Register(kSlotBoard, &BuildSlotBoard);
  engine::Prefabs::Register(kParticleNail, &BuildParticleNail);
  engine::Prefabs::Register("Lock_Item", &BuildLock);
  engine::Prefabs::Register("Key_Item", [](engine::GameObject& g) { BuildKey<Key_Item>(g); });
  engine::Prefabs::Register("KeyNew_Item", [](engine::GameObject& g) { BuildKey<KeyNew_Item>(g); });
  engine::Prefabs::Register("Ad_Item", [](engine::GameObject& g) {
    // One order above the lock picture at 60.
    engine::SpriteRenderer* r = AddSprite(g, "sprite", 61, "ad_lock");
    g.AddComponent<Ad_Item>()->spriteRenderer = r;
  });
  engine::Prefabs::Register("Bg_Item", [](engine::GameObject& g) {
    // The negative order keeps the background beneath the hole pictures at 1 and the boards at 5.
    engine::SpriteRenderer* r = AddSprite(g, "sprite", -10, "background");
    g.AddComponent<Bg_Item>()->spriteRenderer = r;
  });
  engine::Prefabs::Register("Boom_Item", &BuildBoom);
  engine::Prefabs::Register("BoomBoardItem", &BuildBoomBoard);
  engine::Prefabs::Register("Hint_Item", &BuildHint);
}

}  // namespace game
