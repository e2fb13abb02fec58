// One fixed step of a level-sized world: 8 capsule stickmen running about with
// pick-up triggers, 150 brick triggers and a ground mesh.
#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/core/Core.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

using namespace engine;

// Fills a scene through the engine's components, lets it settle for five frames, then steers the
// men and calls the physics world's fixed step directly, so the timed part leaves out the engine's
// frame loop. The steering is timed along with the step.
static void BM_PhysicsStep(benchmark::State& state) {
    Log::SetConsoleLevel(LogType::Error);
    Engine engine;
    auto* ground = GameObject::Create("Ground");
    ground->SetLayer(6);
    std::vector<Vec3> v;
    std::vector<int> idx;
    const int n = 30;  // a 60 x 60 grid of 2-unit quads
    for (int z = 0; z <= n; ++z)
        for (int x = 0; x <= n; ++x) v.push_back({-30.f + 2.f * x, 0, -30.f + 2.f * z});
    for (int z = 0; z < n; ++z)
        for (int x = 0; x < n; ++x) {
            // A row holds n + 1 = 31 vertices, so a + n + 1 is the vertex one row further in z.
            // For x = 2, z = 1 the quad is 33, 64, 65, 34, cut into two triangles.
            int a = z * (n + 1) + x;
            idx.insert(idx.end(), {a, a + n + 1, a + n + 2, a, a + n + 2, a + 1});
        }
    ground->AddComponent<engine::physics::MeshCollider>()->SetMesh(v, idx);
    for (int i = 0; i < 150; ++i) {
        auto* b = GameObject::Create("Brick");
        b->SetLayer(7);
        // Thirteen bricks to a row, 4 units apart: brick 149 is column 6 of row 11, at x = 0, z =
        // 20.
        b->GetTransform().SetPosition({-24.f + 4.f * (i % 13), 0.35f, -24.f + 4.f * (i / 13)});
        auto* bc = b->AddComponent<engine::physics::BoxCollider>();
        bc->SetSize({0.6f, 0.3f, 0.4f});
        bc->SetIsTrigger(true);
    }
    std::vector<engine::physics::Rigidbody*> men;
    for (int i = 0; i < 8; ++i) {
        auto* s = GameObject::Create("Stickman");
        s->SetLayer(13);
        s->GetTransform().SetPosition({-10.f + 3.f * i, 0, 0});
        auto* cap = s->AddComponent<engine::physics::CapsuleCollider>();
        cap->SetRadius(0.4f);
        cap->SetHeight(1.8f);
        // Half the height of 1.8, which puts the capsule's foot at the object's origin.
        cap->SetCenter({0, 0.9f, 0});
        auto* rb = s->AddComponent<engine::physics::Rigidbody>();
        // Keeps the capsules upright while leaving them free to turn about y.
        rb->SetConstraints(engine::physics::RigidbodyConstraints::FreezeRotationX | engine::physics::RigidbodyConstraints::FreezeRotationZ);
        auto* stack = GameObject::Create("Stack", &s->GetTransform());
        // Made as a child of the man, so the pick-up trigger goes where he goes.
        auto* sc = stack->AddComponent<engine::physics::SphereCollider>();
        sc->SetIsTrigger(true);
        sc->SetRadius(2.f);
        men.push_back(rb);
    }
    engine::physics::PhysicsWorld& world = engine::physics::PhysicsWorld::Install();
    engine.RunFrames(5, 0.02f);  // settle
    int step = 0;
    for (auto _ : state) {
        // Each man runs in its own slowly turning circle, as steering would.
        for (std::size_t i = 0; i < men.size(); ++i) {
            // The men are one radian apart. At 0.02 radians a step, a full circle takes about 314
            // steps.
            float a = 0.02f * static_cast<float>(step) + static_cast<float>(i);
            Vec3 vel = men[i]->Velocity();
            // The vertical speed is passed through, or steering would cancel what gravity and the
            // ground did to it.
            men[i]->SetVelocity({5.f * std::cos(a), vel.y, 5.f * std::sin(a)});
        }
        world.FixedStep(0.02f);
        ++step;
    }
}
BENCHMARK(BM_PhysicsStep)->Unit(benchmark::kMicrosecond);
