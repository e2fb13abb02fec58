/*
 * Stores each transform's local pose and works out the world pose when it is asked for. Setters
 * change the local values and mark the subtree dirty; a later read refreshes the ancestors first
 * and caches the result. World setters convert into the parent's space and go through the local
 * setters. Game objects are owned through one list, the parent's children or the scene's roots,
 * and reordering and reparenting edit that list.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {

void Transform::MarkDirty() {
    // A dirty transform has not been read since it last changed, and neither
    // have its descendants: their versions already tell of that change.
    if (dirty_) return;
    dirty_ = true;
    ++poseVersion_;
    for (auto& c : children_) c->transform_.MarkDirty();
}

// Asking the parent for its matrix refreshes it first, so the recursion climbs until it meets a
// clean ancestor or the root.
void Transform::UpdateWorld() const {
    if (!dirty_) return;
    // Translate x rotate x scale, written out: the rotation's columns scaled, the
    // position last (two full 4x4 products did the same sums with zeros).
    const glm::mat3 r = glm::mat3_cast(localRotation_);
    Mat4 local(Vec4(r[0] * localScale_.x, 0.f), Vec4(r[1] * localScale_.y, 0.f), Vec4(r[2] * localScale_.z, 0.f),
               Vec4(localPosition_, 1.f));
    if (parent_) {
        world_ = parent_->LocalToWorldMatrix() * local;
        // Composed from quaternions because the matrix columns also carry scale. Normalizing stops
        // rounding errors from building up down the hierarchy.
        worldRotation_ = glm::normalize(parent_->Rotation() * localRotation_);
    } else {
        world_ = local;
        worldRotation_ = localRotation_;
    }
    dirty_ = false;
}

// MarkDirty returns early on a dirty transform, so the flag is cleared first to make sure
// poseVersion_ rises on each set. This matters for roots, whose Position and Rotation reads skip
// UpdateWorld and leave the flag set.
void Transform::SetLocalPosition(const Vec3& p) { localPosition_ = p; dirty_ = false; MarkDirty(); }
void Transform::SetLocalRotation(const Quat& q) { localRotation_ = glm::normalize(q); dirty_ = false; MarkDirty(); }
void Transform::SetLocalScale(const Vec3& s) { localScale_ = s; dirty_ = false; MarkDirty(); }
// Both values share one MarkDirty, so the version rises once.
void Transform::SetLocalPose(const Vec3& p, const Quat& q) {
    localPosition_ = p;
    localRotation_ = glm::normalize(q);
    dirty_ = false;
    MarkDirty();
}

const Mat4& Transform::LocalToWorldMatrix() const {
    UpdateWorld();
    return world_;
}

Vec3 Transform::Position() const {
    if (!parent_) return localPosition_;
    UpdateWorld();
    return Vec3(world_[3]);
}

void Transform::SetPosition(const Vec3& p) {
    if (!parent_) {
        SetLocalPosition(p);
        return;
    }
    // For an unrotated parent at (10,0,0) with scale 2, world (14,0,0) becomes local (2,0,0). The
    // parent's matrix must be invertible, so no axis of its scale may be 0.
    SetLocalPosition(Vec3(glm::inverse(parent_->LocalToWorldMatrix()) * Vec4(p, 1.f)));
}

Quat Transform::Rotation() const {
    if (!parent_) return localRotation_;
    UpdateWorld();
    return worldRotation_;
}

void Transform::SetRotation(const Quat& q) {
    if (!parent_) {
        SetLocalRotation(q);
        return;
    }
    SetLocalRotation(glm::inverse(parent_->Rotation()) * q);
}

void Transform::SetPositionAndRotation(const Vec3& p, const Quat& q) {
    SetRotation(q);
    SetPosition(p);
}

// Multiplies the scales axis by axis and ignores rotation, so it is approximate below a rotated
// child of an unevenly scaled parent.
Vec3 Transform::LossyScale() const {
    Vec3 s = localScale_;
    for (Transform* t = parent_; t; t = t->parent_) s *= t->localScale_;
    return s;
}

Vec3 Transform::TransformPoint(const Vec3& p) const { return Vec3(LocalToWorldMatrix() * Vec4(p, 1.f)); }
Vec3 Transform::InverseTransformPoint(const Vec3& p) const {
    return Vec3(glm::inverse(LocalToWorldMatrix()) * Vec4(p, 1.f));
}

void Transform::LookAt(const Vec3& target, const Vec3& up) {
    Vec3 d = target - Position();
    // A target at the transform's own position gives no direction, so the rotation is kept.
    if (glm::length(d) < 1e-6f) return;
    SetRotation(math::LookRotation(d, up));
}

Transform* Transform::GetChild(std::size_t i) const {
    return i < children_.size() ? &children_[i]->transform_ : nullptr;
}

// Finds the list that owns this object. Null means it has neither a parent nor a scene.
std::vector<std::shared_ptr<GameObject>>* Transform::OwnerList(Transform& t) {
    if (Transform* p = t.Parent()) return &p->children_;
    Scene* s = t.Owner().GetScene();
    return s ? &s->roots_ : nullptr;
}

int Transform::GetSiblingIndex() const {
    auto* list = OwnerList(const_cast<Transform&>(*this));
    if (!list) return 0;
    for (std::size_t i = 0; i < list->size(); ++i)
        if ((*list)[i].get() == owner_) return static_cast<int>(i);
    return 0;
}

void Transform::SetSiblingIndex(int index) {
    auto* list = OwnerList(*this);
    if (!list) return;
    auto it = std::find_if(list->begin(), list->end(), [&](auto& p) { return p.get() == owner_; });
    if (it == list->end()) return;
    // Keeps the object alive while it is out of the list.
    auto keep = *it;
    list->erase(it);
    // Clamped after the erase, so the index counts the other siblings. In a list of three,
    // SetAsLastSibling's huge index becomes 2, the end.
    index = std::clamp(index, 0, static_cast<int>(list->size()));
    list->insert(list->begin() + index, keep);
}

// For "a/b" it finds child a, then b below it. The first match at each level is final: a second
// child named a is not searched. An empty path returns this transform.
Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty()) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (auto& c : cur->children_)
            if (c->Name() == part) { next = &c->transform_; break; }
        if (!next) return nullptr;
        cur = next;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return const_cast<Transform*>(cur);
}

// A transform counts as a child of itself, which lets SetParent refuse itself as parent with the
// same check.
bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

Transform* Transform::Root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    if (parent && parent->IsChildOf(this)) {
        Log::Error("Transform::SetParent: '" + owner_->Name() + "' cannot become a child of its own descendant");
        return;
    }
    // Read before parent_ changes, since afterwards these would be worked out under the new
    // parent.
    Vec3 wp = Position();
    Quat wr = Rotation();
    Vec3 ws = LossyScale();

    auto* from = OwnerList(*this);
    std::shared_ptr<GameObject> self;
    if (from) {
        auto it = std::find_if(from->begin(), from->end(), [&](auto& p) { return p.get() == owner_; });
        if (it != from->end()) {
            self = *it;
            from->erase(it);
        }
    }
    // An object that is in no list yet is reached through its own shared pointer, so it must
    // already be owned by one.
    if (!self) self = std::static_pointer_cast<GameObject>(owner_->shared_from_this());

    parent_ = parent;
    Scene* scene = parent ? parent->owner_->scene_ : owner_->scene_;
    if (!scene) scene = Engine::Get().CreationScene();
    if (parent) parent->children_.push_back(self);
    else scene->roots_.push_back(self);
    // Each object stores its scene, so the whole subtree has to be switched over.
    if (scene != owner_->scene_) {
        owner_->VisitDepthFirst([&](const GameObject& g) {
            const_cast<GameObject&>(g).scene_ = scene;
            return true;
        });
    }

    if (worldPositionStays) {
        Vec3 ps = parent ? parent->LossyScale() : Vec3(1.f);
        // World scale 2 under a parent of scale 4 gives local 0.5. Where the parent's scale is 0,
        // the world value is kept to avoid dividing by zero.
        localScale_ = Vec3(ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y, ps.z != 0 ? ws.z / ps.z : ws.z);
        dirty_ = false;
        MarkDirty();
        SetRotation(wr);
        SetPosition(wp);
    } else {
        dirty_ = false;
        MarkDirty();
    }
    // The new parent may be inactive, so the active state is worked out again. A root has nothing
    // above it to switch it off.
    owner_->UpdateActiveInHierarchy(parent ? parent->owner_->ActiveInHierarchy() : true);
}

}  // namespace engine
