/*
 * Plays a chosen level by faking touch input. The option's parser stores the level number,
 * StartPickUpRunIfAsked writes it into the progress data and creates a thumb object, and that
 * object's Update steers the player toward the nearest available pick-up each frame. The option
 * must be parsed before the start call, which does nothing while the number is 0.
 */
#include "level/PickUpRunDemo.h"

#include <cstdlib>
#include <limits>

#include "data/save/UserProgressManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "level/gameplay/GameplayController.h"
#include "objects/collectables/AbstractCollectableItem.h"
#include "objects/collectables/KeyItem.h"
#include "stickmen/body/StickmanController.h"

namespace OrvanGames {
namespace {

int gRunLevel = 0;

// Holds the thumb down low on the screen and drags it toward the nearest pick-up still on the map.
class PickUpRunThumb : public engine::Component {
public:
    void Update() override {
        GameplayController* g = GameplayController::Instance();
        LevelController* level = g ? g->GetLevelController() : nullptr;
        // Outside a running game, or with no player or target, the pointer is let go so that no
        // drag stays held.
        if (!g || !level || !g->IsGameStarted() || g->IsGameEnded()) return Release();
        StickmanController* player = nullptr;
        for (auto ref : engine::SceneManager::GetLoadedScenes())
            for (auto* root : ref.Get()->GetRootGameObjects())
                for (auto* s : root->GetComponentsInChildren<StickmanController>())
                    if (s->IsPlayer()) player = s;
        if (!player) return Release();
        const engine::Vec3 at = player->GetTransform().Position();
        const AbstractCollectableItem* target = nullptr;
        float best = std::numeric_limits<float>::max();
        for (auto* item : level->GetGameObject().GetComponentsInChildren<AbstractCollectableItem>()) {
            if (!item->_isAvailable) continue;
            const engine::Vec3 d = item->GetTransform().Position() - at;
            // Squared ground distance is enough for comparing, and height is left out.
            const float dist = d.x * d.x + d.z * d.z;
            if (dist < best) best = dist, target = item;
        }
        if (!target) return Release();
        engine::Vec3 d = target->GetTransform().Position() - at;
        d.y = 0;
        // Already on the spot: a near-zero vector has no usable direction to normalize, so the
        // thumb stays as it is.
        if (glm::length(d) < 0.01f) return;
        d = glm::normalize(d);
        const engine::Vec2 origin(270, 780);
        // The press takes a frame of its own at the origin; dragging starts with the next Update.
        if (!_down) {
            engine::input::Input::InjectPointer(true, origin);
            _down = true;
            return;
        }
        // Screen y grows downward, so z is negated: a target straight along +z puts the thumb at
        // (270, 670).
        engine::input::Input::InjectPointerMove(origin + engine::Vec2(d.x, -d.z) * 110.f);
    }

private:
    void Release() {
        if (_down) engine::input::Input::InjectPointer(false, {270, 780});
        _down = false;
    }
    bool _down = false;
};

}  // namespace

brickhatch::CommandLineOption PickUpRunOption() {
    return {"--pickup-run", "N",
            "play level N with a scripted thumb running through its pick-ups (a development view)",
            [](const std::string& v, std::string& err) {
                char* end = nullptr;
                long n = std::strtol(v.c_str(), &end, 10);
                // Trailing text as in "12x" leaves end on the x; an empty string parses as 0 and
                // fails the lower bound.
                if (!end || *end || n < 1 || n > 100000) {
                    err = "needs a level number from 1";
                    return false;
                }
                gRunLevel = static_cast<int>(n);
                return true;
            }};
}

void StartPickUpRunIfAsked() {
    if (gRunLevel <= 0) return;
    UserSaveData::UserProgressManager::Instance().Data().LevelIndex = gRunLevel;  // in memory only
    auto* go = engine::GameObject::Create("PickUpRunThumb");
    engine::DontDestroyOnLoad(go);
    go->AddComponent<PickUpRunThumb>();
}

}  // namespace OrvanGames
