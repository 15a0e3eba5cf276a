/*
 * Merges SDL, replay and injected events into one queue and plays them onto a single pointer, then
 * reads replay scripts from text. PollInput drives it once a frame: it clears the one-frame flags,
 * queues what SDL and the replay have due, and applies the queue. At most one press or release is
 * applied in a poll; the next one stays queued with everything behind it, so a quick tap still
 * shows as two frames. The query methods read the state that the last poll left. ParseReplayScript
 * checks each line against the ones before it and returns events ready for SetReplay.
 */
#include "platform/input/Input.h"

#include "platform/Component.h"
#include "platform/ContentError.h"
#include "platform/Engine.h"
#include "platform/Screen.h"

#include <SDL.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <deque>
#include <sstream>
#include <stdexcept>

namespace {

// Everything that reaches the pointer, whoever sent it, in the order it happened.
struct PointerEvent {
    // Pause, Resume and Back share the queue with the pointer actions so that they keep their
    // place among presses and moves.
    enum class Action { Down, Move, Up, Cancel, Pause, Resume, Back };
    Action action = Action::Move;
    Vec2 position;

    // These are the actions limited to one a poll; see Apply.
    bool IsPressOrRelease() const { return action == Action::Down || action == Action::Up || action == Action::Cancel; }
    bool IsPointer() const { return IsPressOrRelease() || action == Action::Move; }
};

PointerEvent FromReplay(const ReplayEvent& event) {
    using Kind = ReplayEvent::Kind;
    using Action = PointerEvent::Action;
    switch (event.kind) {
        case Kind::Down:
            return {Action::Down, event.position};
        case Kind::Move:
            return {Action::Move, event.position};
        case Kind::Up:
            return {Action::Up, event.position};
        case Kind::Cancel:
            return {Action::Cancel, event.position};
        case Kind::Pause:
            return {Action::Pause, {}};
        case Kind::Resume:
            return {Action::Resume, {}};
        case Kind::Back:
            return {Action::Back, {}};
    }
    return {};
}

// SDL reports the mouse in window coordinates; the drawable can be larger on a high-DPI screen.
Vec2 MouseToReference(const Letterbox& screen, Uint32 windowId, int x, int y) {
    // The scale stays 1 when the window is gone or has no size, which also avoids dividing by
    // zero. With a 400x800 window and an 800x1600 drawable it is 2, so the mouse at (100, 50) is
    // at (200, 100) in the drawable.
    Vec2 scale{1, 1};
    if (SDL_Window* window = SDL_GetWindowFromID(windowId)) {
        int width = 0, height = 0;
        SDL_GetWindowSize(window, &width, &height);
        if (width > 0 && height > 0)
            scale = {float(screen.DrawableWidth()) / float(width), float(screen.DrawableHeight()) / float(height)};
    }
    return screen.DrawableToReference({float(x) * scale.x, float(y) * scale.y});
}

// SDL reports fingers normalised to the window, which the drawable covers exactly.
Vec2 FingerToReference(const Letterbox& screen, float x, float y) {
    return screen.DrawableToReference({x * float(screen.DrawableWidth()), y * float(screen.DrawableHeight())});
}

bool IsBackKey(const SDL_KeyboardEvent& event) {
    // Key repeats are left out, so holding the key down gives one Back.
    return event.repeat == 0 && (event.keysym.sym == SDLK_ESCAPE || event.keysym.sym == SDLK_AC_BACK);
}

// SDL counts left, middle, right; the indices here run left, right, middle. Any other button gives
// -1, which ReadMouseButton ignores.
int MouseButtonIndex(Uint8 sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return -1;
    }
}

constexpr int kButtonCount = 3;

}  // namespace

struct Input::Impl {
    Engine* engine = nullptr;  // the one whose frame polls: a quit or a pause is asked of it
    bool useSdlEvents = true;
    // Events may stay here across frames when a second press or release has to wait.
    std::deque<PointerEvent> pending;
    std::vector<ReplayEvent> replay;
    // Index of the first replay event not yet queued.
    size_t replayNext = 0;

    // The pointer.
    bool held = false;
    // Where the touch is or last was; unlike mousePosition it does not follow a mouse moving with
    // no button held.
    Vec2 position;
    std::optional<TouchPhase> phase;  // this frame's phase while the touch is listed
    // The SDL finger being followed, empty when there is none. It changes as events are read,
    // which can be before the matching press or release is applied.
    std::optional<SDL_FingerID> finger;
    // The app is in the background: the system has the pointer, not the game.
    bool paused = false;
    // A pause came while the pointer was held: it is to read Canceled in the next frame that can carry it.
    bool cancelHeld = false;
    bool backPressed = false;

    // Secondary and middle buttons come straight from SDL; index 0 is the pointer.
    bool buttonHeld[kButtonCount] = {};
    // Down and up marks last for one poll: PollInput clears them before it reads new events.
    bool buttonDown[kButtonCount] = {};
    bool buttonUp[kButtonCount] = {};
    Vec2 mousePosition;
    Letterbox screen;  // the engine's, as the events of this frame are read

    void ReadSdlEvents();
    void ReadSdlEvent(const SDL_Event& event);
    void ReadMouseButton(const SDL_MouseButtonEvent& event, bool down);
    void FireDueReplayEvents();
    void ApplyPending();
    // False when the event must wait for the next frame.
    bool Apply(const PointerEvent& event, bool& pressedOrReleased, bool& moved);
    void CancelHeldPointer(bool& pressedOrReleased);
};

void Input::Impl::ReadSdlEvents() {
    // Without SDL's event subsystem there is nothing to read, but replay and injected events still
    // work.
    if (SDL_WasInit(SDL_INIT_EVENTS) == 0) return;
    // Taken before the loop because the coordinate conversions below depend on it.
    screen = Screen::Of(engine);
    SDL_Event event;
    while (SDL_PollEvent(&event)) ReadSdlEvent(event);
}

void Input::Impl::ReadSdlEvent(const SDL_Event& event) {
    using Action = PointerEvent::Action;
    switch (event.type) {
        case SDL_QUIT:
            // A quit is asked for at once and does not wait its turn in the queue.
            if (engine) engine->RequestQuit();
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            pending.push_back({Action::Pause, {}});
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            pending.push_back({Action::Resume, {}});
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_MINIMIZED) pending.push_back({Action::Pause, {}});
            if (event.window.event == SDL_WINDOWEVENT_RESTORED) pending.push_back({Action::Resume, {}});
            break;
        case SDL_KEYDOWN:
            if (IsBackKey(event.key)) pending.push_back({Action::Back, {}});
            break;
        case SDL_MOUSEBUTTONDOWN:
            ReadMouseButton(event.button, true);
            break;
        case SDL_MOUSEBUTTONUP:
            ReadMouseButton(event.button, false);
            break;
        case SDL_MOUSEMOTION:
            // SDL also reports touches as a mouse; the finger events below already carry them.
            if (event.motion.which == SDL_TOUCH_MOUSEID) break;
            mousePosition = MouseToReference(screen, event.motion.windowID, event.motion.x, event.motion.y);
            // A move without the left button held updates mousePosition alone; with it held, the
            // pointer moves as well.
            if (event.motion.state & SDL_BUTTON_LMASK) pending.push_back({Action::Move, mousePosition});
            break;
        case SDL_FINGERDOWN:
            if (finger) break;  // only the first finger plays
            finger = event.tfinger.fingerId;
            pending.push_back({Action::Down, FingerToReference(screen, event.tfinger.x, event.tfinger.y)});
            break;
        case SDL_FINGERMOTION:
            if (finger != event.tfinger.fingerId) break;
            pending.push_back({Action::Move, FingerToReference(screen, event.tfinger.x, event.tfinger.y)});
            break;
        case SDL_FINGERUP:
            if (finger != event.tfinger.fingerId) break;
            // Freed as the lift is read, so another finger landing in the same batch is accepted.
            // Its Down is queued behind this Up and waits for the next frame.
            finger.reset();
            pending.push_back({Action::Up, FingerToReference(screen, event.tfinger.x, event.tfinger.y)});
            break;
        default:
            break;
    }
}

void Input::Impl::ReadMouseButton(const SDL_MouseButtonEvent& event, bool down) {
    if (event.which == SDL_TOUCH_MOUSEID) return;
    int index = MouseButtonIndex(event.button);
    if (index < 0) return;
    mousePosition = MouseToReference(screen, event.windowID, event.x, event.y);
    // The left button goes through the queue as the pointer. The others set their flags directly
    // and skip the one-per-poll limit: a right click pressed and released within one poll reads as
    // both down and up, and not held.
    if (index == 0) {
        pending.push_back({down ? PointerEvent::Action::Down : PointerEvent::Action::Up, mousePosition});
        return;
    }
    (down ? buttonDown : buttonUp)[index] = true;
    buttonHeld[index] = down;
}

void Input::Impl::FireDueReplayEvents() {
    const int frame = engine ? engine->FrameCount() : 0;
    // The comparison is <= so that events of a frame already passed still fire. The loop stops at
    // the first event not yet due, so the replay must be sorted by frame.
    while (replayNext < replay.size() && replay[replayNext].frame <= frame)
        pending.push_back(FromReplay(replay[replayNext++]));
}

// Advances the touch by one frame. If Down and Up arrive together, this call applies Down and
// leaves Up queued, so the phase is Began; the next call gives Ended, and the one after that
// clears the phase and the touch is no longer listed.
void Input::Impl::ApplyPending() {
    if (phase == TouchPhase::Ended || phase == TouchPhase::Canceled) phase.reset();
    bool pressedOrReleased = false;
    bool moved = false;
    // A cancel left over from an earlier frame goes ahead of the queue. Otherwise a waiting Down
    // would find the pointer still held and be dropped.
    CancelHeldPointer(pressedOrReleased);
    while (!pending.empty()) {
        // Stopping at the refused event, instead of skipping it, keeps all later events in order
        // behind it.
        if (!Apply(pending.front(), pressedOrReleased, moved)) break;
        pending.pop_front();
    }
    // A press or release has already set its own phase. A Down followed by a Move in one poll
    // therefore stays Began, but at the moved position.
    if (held && !pressedOrReleased) phase = moved ? TouchPhase::Moved : TouchPhase::Stationary;
}

bool Input::Impl::Apply(const PointerEvent& event, bool& pressedOrReleased, bool& moved) {
    using Action = PointerEvent::Action;
    // Checked before anything is changed, since the same event will be offered again in the next
    // frame.
    if (event.IsPressOrRelease() && pressedOrReleased) return false;
    if (paused && event.IsPointer()) return true;  // dropped: the system has the pointer
    switch (event.action) {
        case Action::Down:
            // A second press, such as the mouse while a finger is down, is dropped and does not
            // use up the frame's one press or release.
            if (held) break;
            held = true;
            position = mousePosition = event.position;
            phase = TouchPhase::Began;
            pressedOrReleased = true;
            break;
        case Action::Move:
            if (!held) break;
            position = mousePosition = event.position;
            moved = true;
            break;
        case Action::Up:
        case Action::Cancel:
            // The release of a touch already cancelled ends here, leaving the phase as it is.
            if (!held) break;
            held = false;
            position = mousePosition = event.position;
            phase = event.action == Action::Up ? TouchPhase::Ended : TouchPhase::Canceled;
            pressedOrReleased = true;
            break;
        case Action::Pause:
        case Action::Resume:
            if (engine) engine->SetApplicationPaused(event.action == Action::Pause);
            // If cancelHeld is up by now, the touch is cancelled in this same frame, unless a
            // press or release has already taken the frame. In that case cancelHeld stays up for
            // the next ApplyPending.
            CancelHeldPointer(pressedOrReleased);
            break;
        case Action::Back:
            backPressed = true;
            break;
    }
    return true;
}

void Input::Impl::CancelHeldPointer(bool& pressedOrReleased) {
    // A frame that already carries a press or release cannot show Canceled too, so the request is
    // kept.
    if (!cancelHeld || pressedOrReleased) return;
    cancelHeld = false;
    // The touch may have lifted since the request was made; then there is nothing left to cancel.
    if (!held) return;
    held = false;
    // Forgetting the finger makes ReadSdlEvent ignore its remaining moves and its lift, and lets a
    // new finger start a touch.
    finger.reset();
    phase = TouchPhase::Canceled;
    pressedOrReleased = true;
}

// ---- Input ----

Input::Input(bool useSdlEvents) : _impl(std::make_unique<Impl>()) {
    _impl->useSdlEvents = useSdlEvents;
}

Input::~Input() = default;

Input* Input::Current() {
    return Engine::HasCurrent() ? Engine::Current().GetSystem<Input>() : nullptr;
}

// The order matters: the one-frame flags are cleared before the readers can set them, and the
// queue is applied after both sources have filled it. SDL's events go in ahead of the replay's for
// the same frame.
void Input::PollInput() {
    _impl->engine = GetEngine();
    for (int i = 0; i < kButtonCount; ++i) _impl->buttonDown[i] = _impl->buttonUp[i] = false;
    _impl->backPressed = false;
    if (_impl->useSdlEvents) _impl->ReadSdlEvents();
    _impl->FireDueReplayEvents();
    _impl->ApplyPending();
    const std::optional<TouchPhase> phase = _impl->phase;
    // Read from the phase after the queue is applied, so a press still waiting in the queue wakes
    // the watchers in the frame that shows it.
    _pointerPressChanged = phase == TouchPhase::Began || phase == TouchPhase::Ended || phase == TouchPhase::Canceled;
    if (!_pointerPressChanged) return;
    for (Component* watcher : _pressWatchers) watcher->WakeUpdate();
}

// The list keeps a bare pointer, so a watcher must be removed before it is destroyed. Adding one
// twice has no further effect, and a single removal is enough.
void Input::AddPressWatcher(Component& watcher) {
    if (std::find(_pressWatchers.begin(), _pressWatchers.end(), &watcher) == _pressWatchers.end())
        _pressWatchers.push_back(&watcher);
}

void Input::RemovePressWatcher(Component& watcher) {
    std::erase(_pressWatchers, &watcher);
}

void Input::OnApplicationPause(bool paused) {
    _impl->paused = paused;
    // Only a request is made here: held stays true until CancelHeldPointer finds a frame that can
    // show Canceled. Resuming does not withdraw it.
    if (paused && _impl->held) _impl->cancelHeld = true;
}

bool Input::BackPressed() const {
    return _impl->backPressed;
}

int Input::TouchCount() const {
    // A touch still counts in the frame it ends, when the button already reads as not held.
    return _impl->phase ? 1 : 0;
}

Touch Input::GetTouch(int index) const {
    // Zero is the only index there is, and only while TouchCount is 1; anything else throws.
    if (index != 0 || !_impl->phase) throw std::out_of_range("Input::GetTouch: no touch " + std::to_string(index));
    return {0, _impl->position, *_impl->phase};
}

bool Input::GetMouseButtonDown(int button) const {
    // Button 0 is derived from the touch phase, so fingers, replays and injected events read as
    // the left mouse button. An index out of range gives false.
    if (button == 0) return _impl->phase == TouchPhase::Began;
    return button > 0 && button < kButtonCount && _impl->buttonDown[button];
}

bool Input::GetMouseButton(int button) const {
    if (button == 0) return _impl->held;
    return button > 0 && button < kButtonCount && _impl->buttonHeld[button];
}

bool Input::GetMouseButtonUp(int button) const {
    // A cancelled touch counts as a release too, so code waiting for the button to come up is not
    // left waiting.
    if (button == 0) return _impl->phase == TouchPhase::Ended || _impl->phase == TouchPhase::Canceled;
    return button > 0 && button < kButtonCount && _impl->buttonUp[button];
}

Vec2 Input::MousePosition() const {
    return _impl->mousePosition;
}

std::optional<Touch> Input::Pointer() const {
    if (!_impl->phase) return std::nullopt;
    // With _mouseRule set, the phase is rebuilt from the button queries, so a touch at rest reads
    // Moved and not Stationary. Began, Ended and Canceled come out the same either way.
    if (!_mouseRule) return GetTouch(0);
    if (GetMouseButtonDown(0)) return Touch{0, _impl->position, TouchPhase::Began};
    if (GetMouseButtonUp(0)) return Touch{0, _impl->position, *_impl->phase};
    return Touch{0, _impl->position, TouchPhase::Moved};
}

// Queues the event without touching the state, so it shows at the next poll and obeys the same
// rules as real input. Stationary queues nothing, since ApplyPending works that phase out itself.
void Input::InjectPointer(TouchPhase phase, Vec2 referencePosition) {
    using Action = PointerEvent::Action;
    switch (phase) {
        case TouchPhase::Began:
            _impl->pending.push_back({Action::Down, referencePosition});
            break;
        case TouchPhase::Moved:
            _impl->pending.push_back({Action::Move, referencePosition});
            break;
        case TouchPhase::Ended:
            _impl->pending.push_back({Action::Up, referencePosition});
            break;
        case TouchPhase::Canceled:
            _impl->pending.push_back({Action::Cancel, referencePosition});
            break;
        case TouchPhase::Stationary:
            break;
    }
}

void Input::InjectBack() {
    _impl->pending.push_back({PointerEvent::Action::Back, {}});
}

// Replaces the script and starts it from its first event; events already queued stay queued.
void Input::SetReplay(std::vector<ReplayEvent> events) {
    _impl->replay = std::move(events);
    _impl->replayNext = 0;
}

bool Input::ReplayFinished() const {
    // The queue counts too: the script's last release may have been fired but still be waiting for
    // a free frame.
    return _impl->replayNext == _impl->replay.size() && _impl->pending.empty();
}

// ---- Replay scripts ----

namespace {

// Carries the state that one line's checks need from earlier lines, so a single reader must take
// the lines of a script in order.
struct ReplayLineReader {
    const std::string& fileName;
    int lineNumber = 0;
    int previousFrame = 1;
    int heldSinceLine = 0;  // 0: no touch held
    // A pause ended the script's touch, so a move, up or cancel is still accepted with none held.
    bool takenByPause = false;

    [[noreturn]] void Fail(const std::string& what) const {
        throw ContentError(fileName + ":" + std::to_string(lineNumber) + ": " + what);
    }

    int ReadFrame(const std::string& token) const {
        int frame = 0;
        auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), frame);
        // Parsing stops at the first character that is not part of the number, so "12x" gives 12
        // without an error; comparing the end catches it.
        if (error != std::errc() || end != token.data() + token.size())
            Fail("frame '" + token + "' is not a whole number");
        if (frame < 1) Fail("frame " + token + ": frames count from 1");
        // Several events may share a frame: after 30, another 30 passes and 29 fails.
        // FireDueReplayEvents relies on this order.
        if (frame < previousFrame)
            Fail("frame " + token + " comes before frame " + std::to_string(previousFrame) + " of an earlier line");
        return frame;
    }

    float ReadCoordinate(const std::string& token, const char* axis, float limit) const {
        size_t used = 0;
        float value = 0;
        try {
            value = std::stof(token, &used);
        } catch (const std::exception&) {
            // Words are not empty, so a count of 0 never matches the length and the check below
            // rejects the token. It also rejects "1.5abc", where 3 of 6 characters are used, and
            // "inf" and "nan", which stof accepts.
            used = 0;
        }
        if (used != token.size() || !std::isfinite(value)) Fail(std::string(axis) + " '" + token + "' is not a number");
        if (value < 0 || value > limit)
            Fail(std::string(axis) + " " + token + " is outside the screen (0 to " + std::to_string(int(limit)) + ")");
        return value;
    }

    static std::optional<ReplayEvent::Kind> KindNamed(const std::string& word) {
        using Kind = ReplayEvent::Kind;
        if (word == "down") return Kind::Down;
        if (word == "move") return Kind::Move;
        if (word == "up") return Kind::Up;
        if (word == "cancel") return Kind::Cancel;
        if (word == "pause") return Kind::Pause;
        if (word == "resume") return Kind::Resume;
        if (word == "back") return Kind::Back;
        return std::nullopt;
    }

    // Catches scripts that could not come from one finger, which would otherwise replay silently wrong.
    // A pause takes a held touch away: the finger may then go down afresh, or go on moving and lift
    // (which the game ignores, as it ignores a finger the system has cancelled).
    void CheckTouchState(ReplayEvent::Kind kind, const std::string& word) {
        using Kind = ReplayEvent::Kind;
        // For example, down, pause, up is accepted, but a second up after that fails, because the
        // first one cleared takenByPause. A pause with no touch held changes nothing.
        if (kind == Kind::Pause && heldSinceLine) {
            heldSinceLine = 0;
            takenByPause = true;
        } else if (kind == Kind::Down) {
            if (heldSinceLine) Fail("down while a touch is held (down on line " + std::to_string(heldSinceLine) + ")");
            heldSinceLine = lineNumber;
            takenByPause = false;
        } else if (kind == Kind::Move || kind == Kind::Up || kind == Kind::Cancel) {
            if (!heldSinceLine && !takenByPause) Fail(word + " with no touch held");
            // A move leaves the state as it is, so more moves and one closing up or cancel may
            // follow.
            if (kind != Kind::Move) heldSinceLine = 0, takenByPause = false;
        }
    }

    ReplayEvent Read(const std::vector<std::string>& tokens) {
        if (tokens.size() < 2) Fail("expected 'FRAME down|move|up|cancel X Y' or 'FRAME pause|resume|back'");
        ReplayEvent event;
        event.frame = ReadFrame(tokens[0]);
        auto kind = KindNamed(tokens[1]);
        if (!kind) Fail("unknown event '" + tokens[1] + "' (expected down, move, up, cancel, pause, resume or back)");
        event.kind = *kind;
        const bool lifecycle = event.kind == ReplayEvent::Kind::Pause || event.kind == ReplayEvent::Kind::Resume ||
                               event.kind == ReplayEvent::Kind::Back;
        if (lifecycle && tokens.size() != 2) Fail(tokens[1] + " takes no position");
        if (!lifecycle) {
            if (tokens.size() < 4) Fail(tokens[1] + " needs a position X Y");
            if (tokens.size() > 4) Fail("unexpected '" + tokens[4] + "' after the position");
            event.position = {ReadCoordinate(tokens[2], "X", Screen::ReferenceWidth),
                              ReadCoordinate(tokens[3], "Y", Screen::ReferenceHeight)};
        }
        CheckTouchState(event.kind, tokens[1]);
        previousFrame = event.frame;
        return event;
    }
};

// Splits on any white space, so indentation and a carriage return at the line's end do not reach
// the tokens.
std::vector<std::string> Words(const std::string& line) {
    std::istringstream stream(line);
    std::vector<std::string> words;
    for (std::string word; stream >> word;) words.push_back(word);
    return words;
}

}  // namespace

std::vector<ReplayEvent> ParseReplayScript(const std::string& text, const std::string& fileName) {
    std::vector<ReplayEvent> events;
    ReplayLineReader reader{fileName};
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) {
        // Counted before blank lines and # comments are skipped, so error messages give the line's
        // true place in the script.
        ++reader.lineNumber;
        std::vector<std::string> words = Words(line);
        if (words.empty() || words[0][0] == '#') continue;
        events.push_back(reader.Read(words));
    }
    return events;
}
