#include "engine/anim/RagdollPuppet.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine::anim {

RagdollPuppet::RagdollPuppet() : hip_(std::make_shared<RagdollHipStandIn>()) {}

RagdollPuppet::RagdollPuppet(const RagdollPuppet& other)
    : Component(other), characterRoot(other.characterRoot), settings_(other.settings_), mode_(other.mode_) {
    // RagdollHip offers no getter for angular velocity, so the copy starts with none.
    auto hip = std::make_shared<RagdollHipStandIn>();
    hip->SetKinematic(other.hip_->IsKinematic());
    hip->SetVelocity(other.hip_->Velocity());
    hip_ = std::move(hip);
}

void RagdollPuppet::SetHip(std::shared_ptr<RagdollHip> hip) {
    hip_ = hip ? std::move(hip) : std::make_shared<RagdollHipStandIn>();
}

void RagdollPuppet::DetachCharacterRoot() {
    Transform* root = nullptr;
    if (GameObject* r = characterRoot.Get()) root = &r->GetTransform();
    else if (HasGameObject()) root = GetTransform().Parent();
    // A root without a parent is left alone, so repeated calls are harmless.
    if (root && root->Parent()) root->SetParent(nullptr, true);
}

}  // namespace engine::anim
