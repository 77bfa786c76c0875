// Cost of our physics layer over plain Box2D: one puzzle-like scene stepped 1,000 times both ways.
//
// The scene: 40 boards on three layers (each layer collides only with itself), a quarter of them plain boxes and
// the rest polygons, two of those shapes concave (split into convex pieces). Half the boards hang from one screw
// and swing into their neighbours; the other half are held by three screws each: 20 + 60 = 80 hinge joints.
// Both versions use the same pieces, masses, damping, filter, solver iterations and 0.02 s step; the raw one is
// what a hand-written Box2D game would do (bodies, fixtures, category/mask bits, no listener).
//
// This is the one program outside engine/physics that includes Box2D: it needs the raw world to compare with.

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/convex_decomposition.h"
#include "engine/physics/hinge_joint_2d.h"
#include "engine/physics/physics_2d.h"
#include "engine/physics/polygon_collider_2d.h"
#include "engine/physics/rigidbody_2d.h"

namespace {

using engine::Vector2;

constexpr int kBoards = 40;
constexpr int kSteps = 1000;
constexpr int kFirstLayer = 7;

struct BoardSpec {
  Vector2 position;
  float angle;  // degrees
  int layer;
  bool box;                     // a plain 2.8 x 0.5 box; otherwise `outline`
  std::vector<Vector2> outline;  // local points
  std::vector<Vector2> pins;     // local anchors
};

std::vector<Vector2> Outline(int kind) {
  switch (kind) {
    case 1:  // L
      return {{-1.4f, -0.25f}, {1.4f, -0.25f}, {1.4f, 0.8f}, {0.9f, 0.8f}, {0.9f, 0.25f}, {-1.4f, 0.25f}};
    case 2:  // U
      return {{-1.4f, -0.3f}, {1.4f, -0.3f}, {1.4f, 0.6f}, {1.0f, 0.6f},
              {1.0f, 0.1f},   {-1.0f, 0.1f}, {-1.0f, 0.6f}, {-1.4f, 0.6f}};
    default:  // a convex board with cut corners
      return {{-1.4f, -0.15f}, {-1.25f, -0.3f}, {1.25f, -0.3f}, {1.4f, -0.15f},
              {1.4f, 0.15f},   {1.25f, 0.3f},   {-1.25f, 0.3f}, {-1.4f, 0.15f}};
  }
}

std::vector<BoardSpec> Scene() {
  std::vector<BoardSpec> out;
  for (int i = 0; i < kBoards; ++i) {
    BoardSpec b;
    int col = i % 8, row = i / 8;
    b.position = {static_cast<float>(col) * 2.2f - 8.0f, static_cast<float>(row) * 1.6f};
    b.angle = static_cast<float>((i * 37) % 60 - 30);
    b.layer = kFirstLayer + i % 3;
    b.box = i % 4 == 0;
    if (!b.box) b.outline = Outline(i % 4);
    if (i % 2 == 0)
      b.pins = {{-1.2f, 0}};  // swings
    else
      b.pins = {{-1.1f, 0}, {1.1f, 0}, {0, 0.05f}};  // held
    out.push_back(std::move(b));
  }
  return out;
}

std::vector<std::vector<Vector2>> Pieces(const BoardSpec& b) {
  if (b.box) return {{{-1.4f, -0.25f}, {1.4f, -0.25f}, {1.4f, 0.25f}, {-1.4f, 0.25f}}};
  std::vector<std::vector<Vector2>> pieces;
  engine::ConvexDecomposition::Decompose(b.outline, pieces);
  return pieces;
}

// ---------------------------------------------------------------------------------------------------------------
// Our layer

void BuildOurs(const std::vector<BoardSpec>& scene) {
  for (int a = 0; a < 3; ++a)
    for (int b = a + 1; b < 3; ++b) engine::Physics2D::IgnoreLayerCollision(kFirstLayer + a, kFirstLayer + b);
  for (size_t i = 0; i < scene.size(); ++i) {
    const BoardSpec& s = scene[i];
    engine::GameObject* g = engine::GameObject::Create(std::string("board").append(std::to_string(i)));
    g->SetLayer(s.layer);
    g->transform()->SetPositionAndRotation(s.position, engine::Quaternion::Euler(0, 0, s.angle));
    if (s.box)
      g->AddComponent<engine::BoxCollider2D>()->SetSize({2.8f, 0.5f});
    else
      g->AddComponent<engine::PolygonCollider2D>()->SetPoints(s.outline);
    g->AddComponent<engine::Rigidbody2D>();
    for (Vector2 pin : s.pins) g->AddComponent<engine::HingeJoint2D>()->SetAnchor(pin);
  }
  engine::Physics2D::SyncTransforms();
}

void BM_OurLayer(benchmark::State& state) {
  engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
  auto scene = Scene();
  for (auto _ : state) {
    state.PauseTiming();
    engine::World::Instance().Clear();
    engine::Physics2D::Reset();
    engine::Physics2D::SetAutoSimulation(false);
    BuildOurs(scene);
    state.ResumeTiming();
    for (int i = 0; i < kSteps; ++i) engine::Physics2D::Simulate(0.02f);
    state.PauseTiming();
    if (engine::Physics2D::bodyCount() != kBoards) state.SkipWithError("scene did not build");
    state.ResumeTiming();
  }
  engine::World::Instance().Clear();
  engine::Physics2D::Reset();
  state.counters["steps"] = kSteps;
  state.counters["joints"] = 80;
}

// ---------------------------------------------------------------------------------------------------------------
// Raw Box2D

std::unique_ptr<b2World> BuildRaw(const std::vector<BoardSpec>& scene) {
  auto world = std::make_unique<b2World>(b2Vec2(0, -9.81f));
  b2BodyDef gd;
  b2Body* ground = world->CreateBody(&gd);
  for (const BoardSpec& s : scene) {
    b2BodyDef bd;
    bd.type = b2_dynamicBody;
    bd.position = {s.position.x, s.position.y};
    bd.angle = s.angle * engine::kDeg2Rad;
    bd.angularDamping = 0.05f;
    b2Body* body = world->CreateBody(&bd);
    for (const auto& piece : Pieces(s)) {
      std::vector<b2Vec2> pts;
      for (Vector2 p : piece) pts.push_back({p.x, p.y});
      b2PolygonShape shape;
      shape.Set(pts.data(), static_cast<int32>(pts.size()));
      b2FixtureDef fd;
      fd.shape = &shape;
      fd.density = 1;
      fd.friction = 0.4f;
      fd.filter.categoryBits = static_cast<uint16>(1u << (s.layer - kFirstLayer));
      fd.filter.maskBits = fd.filter.categoryBits;
      body->CreateFixture(&fd);
    }
    // Mass 1 spread like the shapes, as our bodies have.
    b2MassData md;
    body->GetMassData(&md);
    float cc = b2Dot(md.center, md.center);
    md.I = (md.I - md.mass * cc) / md.mass + cc;
    md.mass = 1;
    body->SetMassData(&md);
    for (Vector2 pin : s.pins) {
      b2RevoluteJointDef jd;
      jd.Initialize(ground, body, body->GetWorldPoint({pin.x, pin.y}));
      jd.maxMotorTorque = 10000;
      world->CreateJoint(&jd);
    }
  }
  return world;
}

void BM_RawBox2D(benchmark::State& state) {
  auto scene = Scene();
  for (auto _ : state) {
    state.PauseTiming();
    auto world = BuildRaw(scene);
    state.ResumeTiming();
    for (int i = 0; i < kSteps; ++i) world->Step(0.02f, 8, 3);
    state.PauseTiming();
    world.reset();
    state.ResumeTiming();
  }
  state.counters["steps"] = kSteps;
  state.counters["joints"] = 80;
}

// Several interleaved repetitions: other work on the machine then hits both sides alike, and the fastest
// repetition of each (the least disturbed) gives the ratio.
BENCHMARK(BM_OurLayer)->Unit(benchmark::kMillisecond)->MinTime(0.5)->Repetitions(8);
BENCHMARK(BM_RawBox2D)->Unit(benchmark::kMillisecond)->MinTime(0.5)->Repetitions(8);

// Prints the usual table, then our time over raw Box2D's (fastest and median repetitions).
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  RatioReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Defaults : OO_Tabular) {}
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs)
      if (r.run_type == Run::RT_Iteration && !r.error_occurred)
        m_times[r.run_name.function_name].push_back(r.GetAdjustedRealTime());
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    auto ours = m_times.find("BM_OurLayer"), raw = m_times.find("BM_RawBox2D");
    if (ours == m_times.end() || raw == m_times.end()) return;
    auto sorted = [](std::vector<double> v) {
      std::sort(v.begin(), v.end());
      return v;
    };
    std::vector<double> o = sorted(ours->second), r = sorted(raw->second);
    std::printf("1000 steps, fastest repetition: our layer %.3f ms, raw Box2D %.3f ms\n", o.front(), r.front());
    std::printf("ratio our layer / raw Box2D: %.3f fastest, %.3f median (target <= 1.10)\n", o.front() / r.front(),
                o[o.size() / 2] / r[r.size() / 2]);
  }

 private:
  std::map<std::string, std::vector<double>> m_times;
};

}  // namespace

int main(int argc, char** argv) {
  // Interleave the repetitions of the two sides unless the caller says otherwise.
  std::vector<char*> args(argv, argv + argc);
  std::string interleave = "--benchmark_enable_random_interleaving=true";
  bool given = false;
  for (int i = 1; i < argc; ++i) given = given || std::string(argv[i]).rfind("--benchmark_enable_random", 0) == 0;
  if (!given) args.insert(args.begin() + 1, interleave.data());
  argc = static_cast<int>(args.size());
  argv = args.data();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
