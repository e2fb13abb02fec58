// Fight walls of StageController and the stage timer DataTimeTracking.
#include "level/StageController.h"

#include "engine/core/Core.h"
#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"
#include "level/DataTimeTracking.h"
#include "support/EngineFixture.h"

namespace {

using OrvanGames::HighFenceCollider;
using OrvanGames::StageController;
using namespace engine;

class StageTest : public testsupport::EngineTest {
protected:
    /// A stage with a fence, a wall that is no fence, a fence whose collider is off and a
    /// fence without a renderer, under a holder that is scaled and moved.
    StageController* MakeStage(StageController::GroundType type) {
        // The ground type is set after the component has been added, but still inside the
        // construction scope. The walls appear only with the first frame, when Start runs, so each
        // test must run a frame before it looks for copies.
        Engine::ConstructionScope scope;
        GameObject* stage = GameObject::Create("Stage");
        auto* sc = stage->AddComponent<StageController>();
        sc->_groundType = type;
        GameObject* holder = GameObject::Create("Walls", &stage->GetTransform());
        // The offset makes local and world positions differ: Fence_North stands at z 5 in the
        // holder but at z 6 in the stage. A copy that mixed up the two would end up in the wrong
        // place.
        holder->GetTransform().SetLocalPosition({2, 0, 1});
        Add(*holder, "Fence_North", {0, 0.5f, 5}, {4, 1, 0.3f}, true, true);
        Add(*holder, "Glass_Wall", {0, 0.5f, -5}, {4, 1, 0.3f}, true, true);
        Add(*holder, "Fence_Off", {5, 0.5f, 0}, {0.3f, 1, 4}, true, true)->GetComponent<engine::physics::MeshCollider>()->SetEnabled(false);
        // Stands directly under the stage and has Fence at the end of its name, so neither the
        // holder nor a name prefix may be required. With Fence_North it makes the two fences that
        // get a copy.
        Add(*stage, "OldFence", {-5, 0.5f, 0}, {0.3f, 2, 4}, true, false);
        return sc;
    }
    GameObject* Add(GameObject& parent, const std::string& name, Vec3 pos, Vec3 scale, bool collider, bool renderer) {
        GameObject* go = GameObject::Create(name, &parent.GetTransform());
        go->GetTransform().SetLocalPosition(pos);
        go->GetTransform().SetLocalScale(scale);
        if (renderer) go->AddComponent<engine::render::MeshRenderer>()->SetMesh(engine::render::Mesh::Box());
        if (collider) {
            // The collider takes bare positions and indices, so they are drawn out of the same box
            // mesh that the renderer uses. Size comes from the scale of the object alone.
            auto box = engine::render::Mesh::Box();
            std::vector<Vec3> v;
            for (auto& mv : box->vertices) v.push_back(mv.position);
            go->AddComponent<engine::physics::MeshCollider>()->SetMesh(v, std::vector<int>(box->indices.begin(), box->indices.end()));
        }
        return go;
    }
    // Copies are recognised by their HighFenceCollider component, which the fences built above do
    // not have.
    static std::vector<GameObject*> Copies(StageController& sc) {
        std::vector<GameObject*> out;
        for (auto* c : sc.GetGameObject().GetComponentsInChildren<HighFenceCollider>()) out.push_back(&c->GetGameObject());
        return out;
    }
};

TEST_F(StageTest, OnlyFightStagesWallTheirFencesWhenTheyStart) {
    const std::pair<StageController::GroundType, std::size_t> cases[] = {
        {StageController::GroundType::Fight, 2},
        {StageController::GroundType::Collect, 0},
        {StageController::GroundType::NotUse, 0},
    };
    for (const auto& [type, expected] : cases) {
        StageController* sc = MakeStage(type);
        Frames(1);  // Start
        EXPECT_EQ(Copies(*sc).size(), expected) << static_cast<int>(type);
        // Each pass builds its own stage, and the old one is cleared away with a frame before the
        // next is made.
        Destroy(&sc->GetGameObject());
        Frames(1);
    }
}

TEST_F(StageTest, AFenceCopyIsTenTimesAsTallInvisibleAndBesideItsFence) {
    StageController* sc = MakeStage(StageController::GroundType::Fight);
    Frames(1);
    auto copies = Copies(*sc);
    ASSERT_EQ(copies.size(), 2u);
    for (GameObject* copy : copies) {
        // A copy's name contains the name of its fence, which is how the original is found again
        // among its siblings.
        const bool north = copy->Name().find("Fence_North") != std::string::npos;
        ASSERT_TRUE(north || copy->Name().find("OldFence") != std::string::npos) << copy->Name();
        Transform* original = copy->GetTransform().Parent()->Find(north ? "Fence_North" : "OldFence");
        ASSERT_NE(original, nullptr);
        EXPECT_EQ(copy->GetTransform().Parent(), original->Parent());
        Vec3 d = copy->GetTransform().Position() - original->Position();
        EXPECT_LT(glm::length(d), 1e-4f);
        Vec3 s = original->LocalScale(), cs = copy->GetTransform().LocalScale();
        EXPECT_FLOAT_EQ(cs.x, s.x);
        // Only the height grows: Fence_North goes from 1 to 10 and OldFence from 2 to 20, while
        // both keep their width and depth.
        EXPECT_FLOAT_EQ(cs.y, s.y * 10.f);
        EXPECT_FLOAT_EQ(cs.z, s.z);
        ASSERT_NE(copy->GetComponent<engine::physics::MeshCollider>(), nullptr);
        // The copy of OldFence may have no renderer, as its original has none. Where there is one
        // it must be off, while the collider checked below must be on.
        if (auto* r = copy->GetComponent<engine::render::MeshRenderer>()) {
            EXPECT_FALSE(r->Enabled());
        }
        EXPECT_TRUE(copy->GetComponent<engine::physics::MeshCollider>()->Enabled());
    }
    // The originals stay visible.
    EXPECT_TRUE(sc->GetTransform().Find("Walls/Fence_North")->Owner().GetComponent<engine::render::MeshRenderer>()->Enabled());
}

TEST_F(StageTest, WallingAgainCopiesNeitherACopyNorAFenceTwice) {
    StageController* sc = MakeStage(StageController::GroundType::Fight);
    Frames(1);
    // Start has already walled the stage once. As the copies carry fence names too, matching by
    // name alone would raise the 2 copies to 6 and then to 14.
    sc->AutoCreateHighCollider();
    sc->AutoCreateHighCollider();
    Frames(1);
    EXPECT_EQ(Copies(*sc).size(), 2u);
}

TEST_F(StageTest, StageTimerStepsAtMostOnceAFrameAndSurvivesSceneChanges) {
    using OrvanGames::DataTimeTracking;
    // The expected time is the number of steps times 0.05. Four frames of 0.03 s reach a step at
    // 0.06 and again at 0.12, giving 0.1; five frames of 0.1 s give five steps, 0.25; three frames
    // of 0.01 s never reach one.
    struct Case {
        int frames;
        float dt;
        float expected;
    };
    // 0.03 s frames: a step every second frame; 0.1 s frames: one step a frame, so the timer falls behind.
    const Case cases[] = {{4, 0.03f, 0.1f}, {5, 0.1f, 0.25f}, {3, 0.01f, 0.f}};
    for (const auto& c : cases) {
        GameObject* go = nullptr;
        {
            Engine::ConstructionScope scope;
            go = GameObject::Create("StageTimer");
            go->AddComponent<DataTimeTracking>();
        }
        // The test never asks for this scene, so adding the timer component is enough to make its
        // object outlive a scene change.
        EXPECT_TRUE(go->GetScene()->IsPersistent());
        Frames(c.frames, c.dt);
        EXPECT_NEAR(go->GetComponent<DataTimeTracking>()->TimerStageSec(), c.expected, 1e-4f) << c.frames << " x " << c.dt;
        Destroy(go);
        // A frame of zero length completes the destruction without letting any time pass.
        Frames(1, 0.f);
    }
}

}  // namespace
