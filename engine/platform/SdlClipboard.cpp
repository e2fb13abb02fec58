/*
 * Passes text to and from the system clipboard through SDL, giving nullopt for an empty clipboard.
 */
#include "engine/platform/SdlClipboard.h"

#include <SDL.h>

namespace engine::platform {

bool SdlClipboard::SetText(const std::string& text) {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return false;
    return SDL_SetClipboardText(text.c_str()) == 0;
}

std::optional<std::string> SdlClipboard::GetText() {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0 || !SDL_HasClipboardText()) return std::nullopt;
    char* t = SDL_GetClipboardText();
    if (!t) return std::nullopt;
    std::string out = t;
    // SDL allocated the text, so it is copied and then given back with SDL_free.
    SDL_free(t);
    return out;
}

}  // namespace engine::platform
