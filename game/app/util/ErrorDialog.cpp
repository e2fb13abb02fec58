/*
 * Moves its object to the root and keeps it across scene loads, then edits the linked text;
 * SetText and AddText do nothing while errorText refers to no text.
 */
#include "app/util/ErrorDialog.h"

#include "app/util/CommonFunctions.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace Halvorin::Utils {

void ErrorDialog::Start() { CommonFunctions::SetRootThenDontDestroy(&GetGameObject()); }

void ErrorDialog::SetText(const std::string& text) {
    if (auto* t = errorText.Get()) t->SetText(text);
}

void ErrorDialog::AddText(const std::string& text) {
    if (auto* t = errorText.Get()) t->SetText(t->GetText() + text);
}

void ErrorDialog::Close() { engine::Destroy(&GetGameObject()); }

}  // namespace Halvorin::Utils
