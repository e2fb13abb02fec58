/*
 * Pure interface that lets callers show, hide and move the progress of an overlay, and reach its
 * game object, without knowing its concrete class.
 */
#pragma once
// What LoadingAnywhere needs of an overlay component.
#include <functional>

namespace engine {
class GameObject;
}

namespace Halvorin::Utils {

class ILoadingScreen {
public:
    virtual ~ILoadingScreen() = default;
    virtual float GetProgress() = 0;
    virtual void SetProgress(float value) = 0;
    virtual void Show(std::function<void()> onShown) = 0;
    virtual void Hide(std::function<void()> onHide) = 0;
    virtual engine::GameObject* GetGameObject() = 0;
};

}  // namespace Halvorin::Utils
