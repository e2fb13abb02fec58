#pragma once
// Lets designers attach an analytics event to a button or a toggle of the same
// object without code.
#include <string>

#include "engine/core/Component.h"

namespace Halvorin::FirebaseManagerNS {

class LogFirebaseEventOnClick final : public engine::Component {
public:
    enum class UIType { Button = 0, Toggle = 1 };

    std::string eventName = "Unset";
    bool autoAddListener = true;
    std::string eventName_ToggleOff;
    UIType uiType = UIType::Button;

    void Start() override;
    void LogClick();
    void LogClick(bool isOn);
};

/// Sends an event or a screen view when its object starts.
class LogFirebaseOnStart final : public engine::Component {
public:
    enum class Type { LogEvent = 0, ScreenName = 1 };

    std::string eventName = "Unset";
    Type m_Type = Type::LogEvent;
    std::string screenClass = "Main";

    void Start() override;
};

}  // namespace Halvorin::FirebaseManagerNS
