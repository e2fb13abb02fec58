/*
 * Turns a click, a toggle change or an object's start into a call on FirebaseManager, with the
 * names taken from the component's own fields and the listener attached in Start.
 */
#include "services/analytics/LogFirebaseEventOnClick.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Selectable.h"
#include "services/analytics/FirebaseManager.h"

namespace Halvorin::FirebaseManagerNS {

void LogFirebaseEventOnClick::Start() {
    // With autoAddListener off nothing is subscribed, so an event goes out only if other code
    // calls LogClick itself.
    if (!autoAddListener) return;
    // There is no editor to validate the set-up, so a missing control is reported here.
    if (uiType == UIType::Toggle) {
        if (auto* toggle = GetComponent<engine::ui::Toggle>())
            toggle->onValueChanged.Add(this, [this](bool isOn) { LogClick(isOn); });
        else
            engine::Log::Info(GetGameObject().Name() + " LogFirebaseEventOnClick No toggle component");
    } else {
        if (auto* button = GetComponent<engine::ui::Button>())
            button->onClick.Add(this, [this] { LogClick(); });
        else
            engine::Log::Info(GetGameObject().Name() + " LogFirebaseEventOnClick No button component");
    }
}

void LogFirebaseEventOnClick::LogClick() { FirebaseManager::LogEvent(eventName); }

// The new state picks the name: switching on sends eventName, switching off sends
// eventName_ToggleOff.
void LogFirebaseEventOnClick::LogClick(bool isOn) { FirebaseManager::LogEvent(isOn ? eventName : eventName_ToggleOff); }

void LogFirebaseOnStart::Start() {
    if (m_Type == Type::ScreenName)
        FirebaseManager::LogScreenView(eventName, screenClass);
    else
        FirebaseManager::LogEvent(eventName);
}

}  // namespace Halvorin::FirebaseManagerNS
