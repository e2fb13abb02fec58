/*
 * Turns injected pointer, key and text events into state that holds for one frame. The Inject
 * calls append to a locked queue; NewFrame takes the whole queue, clears the last frame's edges
 * and replays the events in order into the shared State that the queries read. NewFrame and the
 * queries use that state without the lock, so they belong on one thread.
 */
#include "engine/input/Input.h"

#include <array>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/RunState.h"

namespace engine::input {
namespace {

struct Event {
    enum class Kind : std::uint8_t { PointerDown, PointerUp, PointerMove, KeyDown, KeyUp, Text } kind;
    Vec2 pos{0, 0};
    Key key = Key::Unknown;
    std::string text;
};

constexpr std::size_t kKeys = static_cast<std::size_t>(Key::Count);

// The held flags last until a release, while down, up and typed last one frame.
struct State {
    bool held = false, down = false, up = false;
    Vec2 pos{0, 0}, lastPos{0, 0}, downPos{0, 0};
    std::array<bool, kKeys> keyHeld{}, keyDown{}, keyUp{};
    std::string typed;
    std::vector<Event> queue;
    std::mutex queueLock;  // the pump may live on another thread in the future; keep it cheap and safe
};

State& S() {
    static State s;
    return s;
}

// Values out of range share slot 0 with Unknown, so the arrays are not overrun. InjectKey refuses
// that slot, which keeps it false.
std::size_t Index(Key k) {
    auto i = static_cast<std::size_t>(k);
    return i < kKeys ? i : 0;
}

void Push(Event e) {
    std::lock_guard lock(S().queueLock);
    S().queue.push_back(std::move(e));
}

}  // namespace

bool Input::PointerHeld() { return S().held; }
bool Input::PointerDown() { return S().down; }
bool Input::PointerUp() { return S().up; }
Vec2 Input::PointerPosition() { return S().pos; }
Vec2 Input::PointerDownPosition() { return S().downPos; }
Vec2 Input::PointerDelta() { return S().pos - S().lastPos; }
bool Input::KeyHeld(Key k) { return k != Key::Unknown && S().keyHeld[Index(k)]; }
bool Input::KeyDown(Key k) { return k != Key::Unknown && S().keyDown[Index(k)]; }
bool Input::KeyUp(Key k) { return k != Key::Unknown && S().keyUp[Index(k)]; }
// Refers to the live buffer, which NewFrame clears; copy the text to keep it longer.
const std::string& Input::TypedText() { return S().typed; }

void Input::InjectPointer(bool down, Vec2 p) {
    Push({down ? Event::Kind::PointerDown : Event::Kind::PointerUp, p, Key::Unknown, {}});
}
void Input::InjectPointerMove(Vec2 p) { Push({Event::Kind::PointerMove, p, Key::Unknown, {}}); }
void Input::InjectKey(Key k, bool down) {
    if (k == Key::Unknown || Index(k) == 0) return;
    Push({down ? Event::Kind::KeyDown : Event::Kind::KeyUp, {}, k, {}});
}
void Input::InjectText(const std::string& utf8) { Push({Event::Kind::Text, {}, Key::Unknown, utf8}); }

void Input::NewFrame() {
    State& s = S();
    std::vector<Event> events;
    {
        std::lock_guard lock(s.queueLock);
        // Swapping keeps the lock short. Events pushed during the replay wait for the next frame.
        events.swap(s.queue);
    }
    s.down = s.up = false;
    s.keyDown.fill(false);
    s.keyUp.fill(false);
    s.typed.clear();
    // Taken before the replay, so the delta spans all moves of the frame: from x 10 through 15 to
    // 22 gives 12.
    s.lastPos = s.pos;
    for (auto& e : events) {
        switch (e.kind) {
            case Event::Kind::PointerDown:
                s.pos = e.pos;
                // A second press while held moves the pointer but makes no new edge and keeps
                // downPos.
                if (!s.held) {
                    s.down = true;
                    s.downPos = e.pos;
                }
                s.held = true;
                break;
            case Event::Kind::PointerUp:
                s.pos = e.pos;
                // A press and release within one frame leave both down and up true with held
                // false, so a quick tap is not lost.
                if (s.held) s.up = true;
                s.held = false;
                break;
            case Event::Kind::PointerMove: s.pos = e.pos; break;
            case Event::Kind::KeyDown: {
                auto i = Index(e.key);
                if (!s.keyHeld[i]) s.keyDown[i] = true;  // key repeat is not a new press
                s.keyHeld[i] = true;
                break;
            }
            case Event::Kind::KeyUp: {
                auto i = Index(e.key);
                // A release without a recorded press makes no edge.
                if (s.keyHeld[i]) s.keyUp[i] = true;
                s.keyHeld[i] = false;
                break;
            }
            case Event::Kind::Text: s.typed += e.text; break;
        }
    }
}

// Held buttons and keys are dropped without an up edge.
void Input::Reset() {
    State& s = S();
    std::lock_guard lock(s.queueLock);
    s.queue.clear();
    s.held = s.down = s.up = false;
    s.pos = s.lastPos = s.downPos = {0, 0};
    s.keyHeld.fill(false);
    s.keyDown.fill(false);
    s.keyUp.fill(false);
    s.typed.clear();
}

namespace {
const RunState::Registrar kRunStateReset{"input state", &Input::Reset};
}  // namespace

}  // namespace engine::input
