#pragma once
// Position, rotation and scale of a game object, relative to its parent. A
// transform owns its children's game objects.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class GameObject;
void DontDestroyOnLoad(GameObject* obj);

class Transform {
public:
    explicit Transform(GameObject* owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& Owner() const { return *owner_; }
    GameObject* GetGameObject() const { return owner_; }

    // Local pose.
    const Vec3& LocalPosition() const { return localPosition_; }
    void SetLocalPosition(const Vec3& p);
    const Quat& LocalRotation() const { return localRotation_; }
    void SetLocalRotation(const Quat& q);
    Vec3 LocalEulerAngles() const { return math::ToEuler(localRotation_); }
    void SetLocalEulerAngles(const Vec3& e) { SetLocalRotation(math::Euler(e)); }
    const Vec3& LocalScale() const { return localScale_; }
    void SetLocalScale(const Vec3& s);
    void SetLocalPose(const Vec3& p, const Quat& q);

    // World pose.
    Vec3 Position() const;
    void SetPosition(const Vec3& p);
    Quat Rotation() const;
    void SetRotation(const Quat& q);
    Vec3 EulerAngles() const { return math::ToEuler(Rotation()); }
    void SetEulerAngles(const Vec3& e) { SetRotation(math::Euler(e)); }
    void SetPositionAndRotation(const Vec3& p, const Quat& q);
    Vec3 LossyScale() const;

    Vec3 Forward() const { return Rotation() * math::kForward; }
    Vec3 Right() const { return Rotation() * math::kRight; }
    Vec3 Up() const { return Rotation() * math::kUp; }
    void SetForward(const Vec3& f) { SetRotation(math::LookRotation(f)); }

    const Mat4& LocalToWorldMatrix() const;
    Mat4 WorldToLocalMatrix() const { return glm::inverse(LocalToWorldMatrix()); }
    Vec3 TransformPoint(const Vec3& p) const;
    Vec3 InverseTransformPoint(const Vec3& p) const;
    Vec3 TransformDirection(const Vec3& d) const { return Rotation() * d; }
    Vec3 InverseTransformDirection(const Vec3& d) const { return glm::inverse(Rotation()) * d; }

    void Translate(const Vec3& worldDelta) { SetPosition(Position() + worldDelta); }
    /// Rotates about the local axes by Euler degrees.
    void Rotate(const Vec3& eulerDeg) { SetLocalRotation(localRotation_ * math::Euler(eulerDeg)); }
    void LookAt(const Vec3& worldTarget, const Vec3& up = math::kUp);

    // Hierarchy.
    Transform* Parent() const { return parent_; }
    /// Reparents under `parent` (nullptr: to the root of the object's scene).
    void SetParent(Transform* parent, bool worldPositionStays = true);
    std::size_t ChildCount() const { return children_.size(); }
    Transform* GetChild(std::size_t i) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(1 << 30); }
    /// Direct child by name, or a path "a/b/c"; nullptr when absent.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform* other) const;
    Transform* Root();

    /// Changes whenever this transform's world pose or scale may have changed
    /// (its own or an ancestor's); equal values mean nothing moved in between.
    std::uint64_t PoseVersion() const { return poseVersion_; }

private:
    friend class GameObject;
    friend class Engine;
    friend class Scene;
    friend void DontDestroyOnLoad(GameObject*);
    void MarkDirty();
    static std::vector<std::shared_ptr<GameObject>>* OwnerList(Transform& t);
    void UpdateWorld() const;

    GameObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<std::shared_ptr<GameObject>> children_;

    Vec3 localPosition_{0.f};
    Quat localRotation_{1, 0, 0, 0};
    Vec3 localScale_{1.f};

    std::uint64_t poseVersion_ = 0;
    mutable bool dirty_ = true;
    mutable Mat4 world_{1.f};
    mutable Quat worldRotation_{1, 0, 0, 0};
};

}  // namespace engine
