/*
 * Keeps a list of parked copies for each template and a record for each copy it made, found by
 * instance id. Spawning takes a parked copy or makes a new one, then places it and switches it on;
 * returning switches it off, parks it under an inactive root and lists it as free. The pool holds
 * only weak handles, so copies destroyed elsewhere are noticed when their handle reads empty. All
 * of this state belongs to one engine and starts afresh when the engine changes.
 */
#include "engine/core/Pool.h"

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/RunState.h"

namespace engine {
namespace {

struct Record {
    std::string key;
    Handle<GameObject> object;
    std::uint64_t generation = 0;  // bumped on each spawn; a delayed return carries the one it was asked for
    bool spawned = false;
    // Local scale of the copy when it was made, put back on each spawn so that scaling done during
    // one use does not carry into the next.
    Vec3 templateScale{1.f};
};

struct Bucket {
    std::vector<Handle<GameObject>> free;
};

struct PoolState {
    Engine* engine = nullptr;
    Handle<GameObject> root;
    std::unordered_map<std::string, Bucket> buckets;
    std::unordered_map<std::uint64_t, Record> records;  // by instance id
    // Number of records at which the next sweep takes place.
    std::size_t sweepAt = 64;
};

PoolState& Stored() {
    static PoolState state;
    return state;
}

// Every entry point gets the state through here, so handles and records made under another engine
// are dropped before use.
PoolState& State() {
    PoolState& state = Stored();
    Engine* e = Engine::TryGet();
    if (state.engine != e) {
        state = PoolState{};
        state.engine = e;
    }
    return state;
}

// A new engine may sit where the last one did, so the pool cannot tell runs apart by address alone.
void ResetPool() { Stored() = PoolState{}; }
const RunState::Registrar kRunStateReset{"object pool", &ResetPool};

// The '#' here and the "res:" of the other overload keep a live template and a resource path from
// ever sharing a bucket.
std::string KeyOf(const GameObject& prefab) {
    std::string key(1, '#');
    key += std::to_string(prefab.InstanceId());
    return key;
}
std::string KeyOf(const std::string& path) { return "res:" + path; }

// Made on first need, and made again once the handle reads empty because the old root was
// destroyed.
GameObject* Root(PoolState& s) {
    if (GameObject* r = s.root.Get()) return r;
    GameObject* r = GameObject::Create("[Pool]");
    r->SetActive(false);
    s.root.Reset(r);
    return r;
}

// Records of destroyed copies are dropped now and then, so a long session does not pile them up.
void SweepRecords(PoolState& s) {
    if (s.records.size() < s.sweepAt) return;
    std::erase_if(s.records, [](const auto& kv) { return !kv.second.object; });
    // The next sweep waits until the records have grown well past the survivors: 100 left gives
    // 264. This spreads the cost of the full scan over many spawns.
    s.sweepAt = s.records.size() * 2 + 64;
}

// Hands out the most recently returned copy first. Entries that are gone or about to be destroyed
// are discarded on the way, so nullptr means the caller must make a new copy.
GameObject* TakeFree(PoolState& s, const std::string& key) {
    auto it = s.buckets.find(key);
    if (it == s.buckets.end()) return nullptr;
    auto& free = it->second.free;
    while (!free.empty()) {
        GameObject* obj = free.back().Get();
        free.pop_back();
        if (obj && !obj->IsDestroyPending()) return obj;
    }
    return nullptr;
}

enum class Pose { World, TemplateLocal };

// Shared by all Spawn overloads. `make` is called only when no parked copy is usable, and `pose`
// chooses which of the two position and rotation pairs applies; the other pair is ignored.
template <typename Make>
GameObject* SpawnWith(const std::string& key, Make&& make, Pose pose, const Vec3& position, const Quat& rotation,
                      const Vec3& localPosition, const Quat& localRotation, Transform* parent) {
    PoolState& s = State();
    SweepRecords(s);
    // Creation hooks of a new copy wait until it is placed.
    Engine::ConstructionScope scope;
    GameObject* obj = TakeFree(s, key);
    if (obj) {
        obj->GetTransform().SetParent(parent, false);
    } else {
        obj = make(parent);
        // Leaves before a record is added, so a failed creation leaves no trace in the pool.
        if (!obj) return nullptr;
        Record r;
        r.key = key;
        r.object.Reset(obj);
        r.templateScale = obj->GetTransform().LocalScale();
        s.records[obj->InstanceId()] = std::move(r);
    }
    Record& rec = s.records[obj->InstanceId()];
    // Makes delayed returns asked for during an earlier use of this copy out of date.
    ++rec.generation;
    rec.spawned = true;
    Transform& t = obj->GetTransform();
    t.SetLocalScale(rec.templateScale);
    if (pose == Pose::World) t.SetPositionAndRotation(position, rotation);
    else t.SetLocalPose(localPosition, localRotation);
    // Comes last, so that whatever reacts to the switch-on sees the final parent, scale and pose.
    obj->SetActive(true);
    return obj;
}

}  // namespace

GameObject* ObjectPool::Spawn(const GameObject& prefab, const Vec3& position, const Quat& rotation,
                              Transform* parent) {
    // A plain pointer is enough, as the lambda runs only inside this call.
    const GameObject* p = &prefab;
    return SpawnWith(
        KeyOf(prefab), [p](Transform* parentT) { return Instantiate(*p, parentT); }, Pose::World, position, rotation,
        {}, {}, parent);
}

GameObject* ObjectPool::Spawn(const GameObject& prefab, Transform* parent) {
    const GameObject* p = &prefab;
    const Transform& pt = prefab.GetTransform();
    return SpawnWith(
        KeyOf(prefab), [p](Transform* parentT) { return Instantiate(*p, parentT); }, Pose::TemplateLocal, {}, {},
        pt.LocalPosition(), pt.LocalRotation(), parent);
}

GameObject* ObjectPool::Spawn(const std::string& templatePath, const Vec3& position, const Quat& rotation,
                              Transform* parent) {
    // Checked before the bucket is looked at, so a path without a template yields nullptr even if
    // copies of it are still parked.
    if (!Resources::HasTemplate(templatePath)) {
        Log::Error("ObjectPool: no object template at '" + templatePath + "'");
        return nullptr;
    }
    return SpawnWith(
        KeyOf(templatePath),
        [&templatePath](Transform* parentT) { return Resources::Instantiate(templatePath, parentT); }, Pose::World,
        position, rotation, {}, {}, parent);
}

namespace {
// The pool's record of `obj`; nullptr, logged, for an object the pool did not make.
Record* RecordOf(PoolState& s, const GameObject& obj) {
    auto it = s.records.find(obj.InstanceId());
    if (it != s.records.end()) return &it->second;
    Log::Warning("ObjectPool: '" + obj.Name() + "' was not made by the pool and is left alone");
    return nullptr;
}
}  // namespace

void ObjectPool::Return(GameObject* obj) {
    if (!obj || obj->IsDestroyPending()) return;
    PoolState& s = State();
    Record* rec = RecordOf(s, *obj);
    if (!rec || !rec->spawned) return;  // not ours, or already back
    // Cleared before SetActive, so a second Return set off by the switch-off stops at the check
    // above and the copy is not listed twice. It joins the free list only once it is parked.
    rec->spawned = false;
    obj->SetActive(false);
    obj->GetTransform().SetParent(&Root(s)->GetTransform(), false);
    s.buckets[rec->key].free.push_back(Handle<GameObject>(obj));
}

void ObjectPool::Return(GameObject* obj, float seconds, bool realtime) {
    if (!obj || obj->IsDestroyPending()) return;
    Record* rec = RecordOf(State(), *obj);
    if (!rec || !rec->spawned) return;
    const std::uint64_t id = obj->InstanceId();
    const std::uint64_t generation = rec->generation;
    // Captures the id and generation and looks the record up again when it fires. If a copy is
    // returned early in generation 1 and spawned again as 2, the old call still carries 1 and does
    // nothing.
    DelayedCall(
        obj, seconds,
        [id, generation] {
            PoolState& st = State();
            auto r = st.records.find(id);
            if (r == st.records.end() || !r->second.spawned || r->second.generation != generation) return;
            Return(r->second.object.Get());
        },
        realtime);
}

// Reads the id from `obj`, which must therefore still exist. Null and objects unknown to the pool
// give false, without a log line.
bool ObjectPool::IsSpawned(const GameObject* obj) {
    if (!obj) return false;
    PoolState& s = State();
    auto it = s.records.find(obj->InstanceId());
    return it != s.records.end() && it->second.spawned && it->second.object;
}

namespace {
std::size_t CountFree(const std::string& key) {
    PoolState& s = State();
    auto it = s.buckets.find(key);
    if (it == s.buckets.end()) return 0;
    std::size_t n = 0;
    // Adds 1 for each usable copy; dead handles are passed over but stay in the list until
    // TakeFree removes them.
    for (auto& h : it->second.free) n += h && !h->IsDestroyPending();
    return n;
}
}  // namespace

std::size_t ObjectPool::FreeCount(const GameObject& prefab) { return CountFree(KeyOf(prefab)); }
std::size_t ObjectPool::FreeCount(const std::string& templatePath) { return CountFree(KeyOf(templatePath)); }

// Copies that are out keep their records and can still be returned afterwards. Records of the
// destroyed ones go in a later sweep.
void ObjectPool::Clear() {
    PoolState& s = State();
    for (auto& [key, bucket] : s.buckets) {
        for (auto& h : bucket.free)
            if (GameObject* o = h.Get()) Destroy(o);
        bucket.free.clear();
    }
}

}  // namespace engine
