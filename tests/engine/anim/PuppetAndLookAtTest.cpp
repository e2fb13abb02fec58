// The ragdoll puppet stand-in and the head look-at.
#include <gtest/gtest.h>

#include "engine/anim/LookAtAnimator.h"
#include "engine/anim/RagdollPuppet.h"
#include "support/EngineFixture.h"

using namespace engine;
using namespace engine::anim;
using testsupport::EngineTest;

namespace {

class PuppetTest : public EngineTest {};

// A physics body stand-in that counts calls, to show the puppet hands its hip through.
class CountingHip final : public RagdollHip {
public:
    // Counts calls rather than changes of state, so an extra call made by the puppet itself would
    // show up too.
    int kinematicSets = 0;
    bool kinematic = false;
    Vec3 velocity{0.f};
    void SetKinematic(bool k) override {
        kinematic = k;
        ++kinematicSets;
    }
    bool IsKinematic() const override { return kinematic; }
    void SetVelocity(const Vec3& v) override { velocity = v; }
    Vec3 Velocity() const override { return velocity; }
    void AddAngularVelocityChange(const Vec3&) override {}
};

TEST_F(PuppetTest, SettingsApplyAsAWholeAndModesSwitch) {
    auto* root = GameObject::Create("CharacterRoot");
    auto* puppet = GameObject::Create("Puppet", &root->GetTransform())->AddComponent<RagdollPuppet>();
    RagdollSettings fight{0.8f, 0.f, 1.f};
    puppet->ApplySettings(fight);
    EXPECT_EQ(puppet->Settings(), fight);
    puppet->SetMode(PuppetMode::Disabled);
    EXPECT_EQ(puppet->Mode(), PuppetMode::Disabled);

    puppet->Hip().SetKinematic(false);
    puppet->Hip().SetVelocity({0.f, 40.f, 0.f});
    EXPECT_FALSE(puppet->Hip().IsKinematic());
    EXPECT_EQ(puppet->Hip().Velocity(), Vec3(0.f, 40.f, 0.f));

    auto body = std::make_shared<CountingHip>();
    puppet->SetHip(body);
    puppet->Hip().SetKinematic(true);
    // A count of exactly 1 also shows that SetHip makes no SetKinematic call of its own on the new
    // body.
    EXPECT_EQ(body->kinematicSets, 1);
    puppet->SetHip(nullptr);
    EXPECT_TRUE(puppet->Hip().IsKinematic()) << "a fresh stand-in starts kinematic";
}

TEST_F(PuppetTest, DetachingTheCharacterRootKeepsItsWorldPose) {
    auto* weapon = GameObject::Create("Weapon");
    weapon->GetTransform().SetPosition({3.f, 1.f, 0.f});
    weapon->GetTransform().SetEulerAngles({0.f, 90.f, 0.f});
    auto* root = GameObject::Create("CharacterRoot", &weapon->GetTransform());
    // The weapon turns about the vertical axis, so this offset puts the root at world (3, 2, 0). A
    // detach that kept the local position instead would move it to (0, 1, 0).
    root->GetTransform().SetLocalPosition({0.f, 1.f, 0.f});
    auto* puppet = GameObject::Create("Puppet", &root->GetTransform())->AddComponent<RagdollPuppet>();
    const Vec3 before = root->GetTransform().Position();
    puppet->DetachCharacterRoot();
    EXPECT_EQ(root->GetTransform().Parent(), nullptr);
    EXPECT_NEAR(glm::length(root->GetTransform().Position() - before), 0.f, 1e-5f);
    EXPECT_EQ(puppet->GetTransform().Parent(), &root->GetTransform()) << "the puppet stays with its character";
    puppet->DetachCharacterRoot();  // already free: nothing happens
    EXPECT_EQ(root->GetTransform().Parent(), nullptr);
}

class LookAtTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        body = GameObject::Create("Body");
        headObj = GameObject::Create("Head", &body->GetTransform());
        // The targets below are placed at this same height, so the look direction is level and the
        // turn is pure yaw.
        headObj->GetTransform().SetLocalPosition({0.f, 1.f, 0.f});
        look = body->AddComponent<LookAtAnimator>();
        look->head.Reset(headObj);
        other = GameObject::Create("Other");
    }
    // Yaw is positive toward +x: forward (0, 0, 1) gives 0, and a direction with equal x and z
    // gives 45.
    float YawOfHead() const {
        const Vec3 f = headObj->GetTransform().Forward();
        return std::atan2(f.x, f.z) * math::kRad2Deg;
    }
    GameObject* body = nullptr;
    GameObject* headObj = nullptr;
    GameObject* other = nullptr;
    LookAtAnimator* look = nullptr;
};

TEST_F(LookAtTest, TurnsTheHeadTowardTheTargetAtItsTurnSpeed) {
    other->GetTransform().SetPosition({5.f, 1.f, 5.f});  // 45 degrees to the right
    look->turnSpeed = 100.f;
    look->SetTarget(&other->GetTransform());
    Frames(2);
    EXPECT_NEAR(YawOfHead(), 20.f, 0.1f) << "10 degrees a frame";
    // Five more full steps would reach 70 degrees, so 45 shows the last step being cut short at
    // the target.
    Frames(5);
    EXPECT_NEAR(YawOfHead(), 45.f, 0.1f);
}

TEST_F(LookAtTest, StaysWithinItsReachAndReturnsToRestWithoutATarget) {
    other->GetTransform().SetPosition({0.f, 1.f, -5.f});  // straight behind
    look->maxAngle = 60.f;
    look->SetTarget(&other->GetTransform());
    Frames(10);
    const Vec3 f = headObj->GetTransform().Forward();
    // Measures the angle from rest without a sign, because a target straight behind may be
    // approached from either side. The clamp keeps a rounded dot product slightly above 1 from
    // turning acos into NaN.
    EXPECT_NEAR(std::acos(std::clamp(glm::dot(f, math::kForward), -1.f, 1.f)) * math::kRad2Deg, 60.f, 0.1f);
    // The target is destroyed rather than cleared with SetTarget, so the animator has to cope with
    // its target disappearing.
    Destroy(other);
    Frames(10);
    EXPECT_NEAR(glm::dot(headObj->GetTransform().Forward(), math::kForward), 1.f, 1e-5f);
}

}  // namespace
