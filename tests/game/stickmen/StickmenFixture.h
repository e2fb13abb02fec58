#pragma once
// A flat test ground (layer 6, with a navigation mesh), the game's content
// and templates, the null audio device recording plays, and small stand-ins
// for what the stickmen meet: a brain (owner and id), an egg (id and hit
// points). Frames are 0.05 s unless a test says otherwise.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Core.h"
#include "engine/core/Pool.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Platform.h"
#include "engine/platform/testing/Fakes.h"
#include "game/data/DataFixture.h"
#include "data/assets/DataAssets.h"
#include "data/events/GameConsts.h"
#include "objects/ObjectsInstaller.h"
#include "stickmen/body/IStickmanLevel.h"
#include "stickmen/body/StickmanController.h"
#include "stickmen/brain/IStickmanBrain.h"
#include "stickmen/inventory/IBrickContainer.h"
#include "stickmen/inventory/StickmanInventory.h"

namespace stickmentest {

using namespace OrvanGames;
using engine::Vec3;

/// Owns a body and gives it its id (the object's name); steers it with the move it is given.
class TestBrain : public engine::Component, public IStickmanBrain {
public:
    bool isPlayer = false;
    std::shared_ptr<const SO_ColorData> color;
    Vec3 move{0.f};
    engine::Handle<StickmanController> body;
    int deaths = 0;

    engine::Component& BrainComponent() override { return *this; }
    bool IsPlayer() const override { return isPlayer; }
    std::shared_ptr<const SO_ColorData> ColorData() const override { return color; }
    engine::GameObject* Crown() const override { return nullptr; }
    void FixedUpdate() override {
        if (body) body->Move(move);
    }
    /// As the brain does after a fall off the map: back beside it.
    void Adopt(StickmanController& b) {
        body.Reset(&b);
        b.OnDie.Add(this, [this] {
            ++deaths;
            if (body) body->GetTransform().SetLocalPosition({2, 0, -0.5f});
        });
    }
};

/// An egg: counts the bricks that land in it.
class TestEgg : public IBrickContainer {
public:
    std::string id;
    int size = 0;
    std::string GetStickmanContainerID() const override { return id; }
    void IncreaseContainerSize() override { ++size; }
};

class StickmenTest : public datatest::DataTest {
protected:
    void SetUp() override {
        DataTest::SetUp();
        // The two clips the stickmen play, from the shipped set.
        std::filesystem::create_directories(content / "sounds");
        for (const char* n : {"hit", "collect"})
            std::filesystem::copy_file(std::filesystem::path(originalContent) / "sounds" / (std::string(n) + ".wav"),
                                       content / "sounds" / (std::string(n) + ".wav"));
        engine::audio::AudioClip::ClearCache();
        auto dev = std::make_unique<engine::audio::NullAudioDevice>();
        device = dev.get();
        audio = std::make_unique<engine::audio::AudioSystem>(std::move(dev));
        engine->AddSystem(audio.get());
        engine::platform::Platform::InstallHaptics(std::make_shared<engine::platform::fakes::FakeHaptics>());
        engine::Random::Global().Seed(21);
        InstallObjects();
        blue = DataAssets::Load<SO_ColorData>("Inventory/ColorData/Color_Blue");
        red = DataAssets::Load<SO_ColorData>("Inventory/ColorData/Color_Red");
    }
    void TearDown() override {
        engine::ObjectPool::Clear();
        engine->RemoveSystem(audio.get());
        engine.reset();
        audio.reset();
        engine::platform::Platform::ResetAll();
        engine::audio::AudioClip::ClearCache();
        IStickmanLevel::SetCurrent(nullptr);
        DataTest::TearDown();
    }

    /// A ground of `size` x `size` centred on the origin, with its navigation mesh.
    engine::GameObject* MakeGround(float size = 40.f) {
        auto* ground = engine::GameObject::Create("Ground");
        ground->SetLayer(GameConsts::GROUND_LAYER);
        auto* box = ground->AddComponent<engine::physics::BoxCollider>();
        box->SetSize({size, 1, size});
        box->SetCenter({0, -0.5f, 0});
        auto* nav = ground->AddComponent<engine::nav::NavMeshSurface>();
        nav->SetCollectLayers(static_cast<engine::physics::LayerMask>(GameConsts::GetGroundLayerMask()));
        EXPECT_TRUE(nav->BuildNavMesh());
        return ground;
    }

    /// A brain object named `id` at `position`, with the in-game body of Character_0 as its child.
    StickmanController* MakeStickman(const std::string& id, const Vec3& position, bool isPlayer = false,
                                     TestBrain** brainOut = nullptr) {
        auto* brainGo = engine::GameObject::Create(id);
        brainGo->GetTransform().SetPosition(position - Vec3(2, 0, -0.5f));
        auto* brain = brainGo->AddComponent<TestBrain>();
        brain->isPlayer = isPlayer;
        brain->color = isPlayer ? blue : red;
        auto* go = engine::Resources::Instantiate("Prefabs/Stickman/Character_0", &brainGo->GetTransform());
        go->GetTransform().SetLocalPosition({2, 0, -0.5f});
        auto* body = go->GetComponent<StickmanController>();
        body->SetUpStickmanController(brain);
        brain->Adopt(*body);
        if (brainOut) *brainOut = brain;
        return body;
    }

    /// A body of the bare parts the rules need (no figure, no effects), holder at the body's origin.
    template <typename Body = StickmanController>
    Body* MakeBareStickman(const std::string& id, const Vec3& position, bool isPlayer = false, TestBrain** brainOut = nullptr) {
        auto* brainGo = engine::GameObject::Create(id);
        brainGo->GetTransform().SetPosition(position - Vec3(2, 0, -0.5f));
        auto* brain = brainGo->AddComponent<TestBrain>();
        brain->isPlayer = isPlayer;
        brain->color = isPlayer ? blue : red;
        auto* go = engine::GameObject::Create("Body", &brainGo->GetTransform());
        go->SetLayer(GameConsts::STICKMAN_LAYER);
        go->GetTransform().SetLocalPosition({2, 0, -0.5f});
        auto* body = go->AddComponent<Body>();
        auto* rb = go->AddComponent<engine::physics::Rigidbody>();
        rb->SetConstraints(engine::physics::RigidbodyConstraints::FreezeRotation);
        auto* capsule = go->AddComponent<engine::physics::CapsuleCollider>();
        capsule->SetRadius(0.45f);
        capsule->SetCenter({0, 1, 0});
        auto* stack = engine::GameObject::Create("Inventory", &go->GetTransform());
        auto* trigger = stack->AddComponent<engine::physics::SphereCollider>();
        trigger->SetIsTrigger(true);
        auto* inv = stack->AddComponent<StickmanInventory>();
        inv->_brickHolder.Reset(stack);
        body->SetUpStickmanController(brain);
        brain->Adopt(*body);
        if (brainOut) *brainOut = brain;
        return body;
    }

    TestEgg* MakeEgg(const std::string& id, const Vec3& position, float triggerSize = 3.f) {
        auto* go = engine::GameObject::Create("Egg_" + id);
        go->SetLayer(GameConsts::CONTAINER_LAYER);
        go->GetTransform().SetPosition(position);
        auto* col = go->AddComponent<engine::physics::BoxCollider>();
        col->SetIsTrigger(true);
        col->SetSize(Vec3(triggerSize, 2, triggerSize));
        col->SetCenter({0, 1, 0});
        auto* egg = go->AddComponent<TestEgg>();
        egg->id = id;
        return egg;
    }

    /// Steps until `n` frames of `dt` have passed.
    void Run(float seconds, float dt = 0.05f) { Frames(static_cast<int>(seconds / dt + 0.5f), dt); }

    int Plays(const std::string& clip) const {
        int n = 0;
        for (const auto& e : device->Events())
            n += e.kind == engine::audio::NullAudioDevice::Event::Kind::Play && e.clip.find(clip) != std::string::npos;
        return n;
    }

    engine::audio::NullAudioDevice* device = nullptr;
    std::unique_ptr<engine::audio::AudioSystem> audio;
    std::shared_ptr<const SO_ColorData> blue, red;
};

}  // namespace stickmentest
