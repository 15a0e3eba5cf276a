#pragma once
// Pointer input for the game: the first touch with its phase, and on desktop the primary mouse button
// (a held button reports Moved every frame). Positions are in reference pixels (see Screen.h).
// Events come from SDL, from a replay script (--replay) or from code (the autoplay player); all three
// take the same path, so a replayed or autoplayed game is played exactly as a finger would play it.
//
// There is one pointer. The left mouse button and the first finger both drive it, and both views below
// (touches and mouse buttons) always read it, whichever device moved it:
//   - touch view: while the pointer is down, TouchCount() is 1 and GetTouch(0) has its phase: Began in the
//     frame it went down, Moved in a frame with at least one move, Stationary in a held frame without one,
//     Ended / Canceled in the frame it came up (the touch is still listed in that frame).
//   - mouse view (button 0): GetMouseButtonDown in the Began frame, GetMouseButtonUp in the Ended or
//     Canceled frame, GetMouseButton while held.
// Pointer() applies the rule the game plays by: the mouse rule (Moved every held frame) on desktop, touch
// phases for a device or a replay; a cancelled pointer reads Canceled under both. A frame carries at most one press or
// release: a release queued in the same frame as its press (a quick click, two replay lines on one frame) takes effect
// in the next frame, so no tap is ever lost.
//
// Also handled here, because they arrive on SDL's event queue: quit (Engine::RequestQuit), the back key
// (Escape, and Android's back button, which SDL reports as SDLK_AC_BACK), and the app going to the
// background or coming back (SDL's background/foreground events and window minimise/restore ->
// Engine::SetApplicationPaused). A pause cancels the held pointer, as a phone takes the finger away: the
// pointer reads Canceled in the next polled frame, pointer events are dropped until the app resumes, and
// a touch after the resume begins afresh (a release the window never heard of cannot leave it held).

#include "platform/EngineSystem.h"
#include "platform/Math.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class Component;

enum class TouchPhase { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

struct Touch {
    int fingerId = 0;
    Vec2 position;  // reference pixels
    TouchPhase phase = TouchPhase::Began;
};

// One line of a replay script: "FRAME down|move|up|cancel X Y" or "FRAME pause|resume|back".
struct ReplayEvent {
    enum class Kind { Down, Move, Up, Cancel, Pause, Resume, Back };
    int frame = 0;
    Kind kind = Kind::Down;
    Vec2 position;
};

// Parses a replay script. Blank lines and lines starting with '#' are ignored. A malformed line (unknown
// event, missing or extra values, a frame below 1 or before the previous line's, a position outside the
// 720x1280 reference area, a move/up/cancel with no touch held, a down while one is held) raises
// ContentError "file:LINE: what is wrong".
std::vector<ReplayEvent> ParseReplayScript(const std::string& text, const std::string& fileName);

class Input : public EngineSystem {
public:
    // `useSdlEvents`: read SDL's event queue (false in tests that feed events by hand).
    explicit Input(bool useSdlEvents = true);
    ~Input() override;
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;
    // The current engine's Input (see Engine::Current()), or nullptr.
    static Input* Current();

    // ---- What the game reads this frame ----
    int TouchCount() const;
    Touch GetTouch(int index) const;            // index 0 only; throws std::out_of_range otherwise
    bool GetMouseButtonDown(int button) const;  // went down this frame (0 primary, 1 secondary, 2 middle)
    bool GetMouseButton(int button) const;      // held
    bool GetMouseButtonUp(int button) const;    // went up this frame
    Vec2 MousePosition() const;                 // reference pixels; follows the mouse even with no button held
    // The pointer reading of this frame by the rule in force, or nothing when there is none (mouse rule:
    // the button is neither down, held nor released; touch phases: no touch).
    std::optional<Touch> Pointer() const;
    // Whether this frame's pointer went down, came up or was cancelled (Began, Ended or Canceled by either
    // rule): the only frames on which a press starts or ends. A flag, for what would otherwise read the
    // pointer every frame only to find it held, moving or absent.
    bool PointerPressChanged() const { return _pointerPressChanged; }
    // Components woken into the Update phase (Component::WakeUpdate) by every poll where the pointer's
    // press changes; each is listed from its OnEnable to its OnDisable.
    void AddPressWatcher(Component& watcher);
    void RemovePressWatcher(Component& watcher);
    // The back key went down this frame.
    bool BackPressed() const;
    // Whether pointer readings follow the mouse rule (desktop) rather than touches (device, replay).
    bool UsesMouseRule() const { return _mouseRule; }
    void SetMouseRule(bool mouseRule) { _mouseRule = mouseRule; }

    // ---- Feeding events (replay, autoplay, tests) ----
    // The pointer goes down (Began), moves (Moved), comes up (Ended) or is cancelled (Canceled) at a
    // position, effective from the next poll. Stationary feeds nothing: a held pointer that hears nothing
    // is stationary by itself.
    void InjectPointer(TouchPhase phase, Vec2 referencePosition);
    // The back key goes down, effective from the next poll.
    void InjectBack();
    // Plays a parsed script: events fire at the start of the frame they name (Time::FrameCount(), from 1).
    void SetReplay(std::vector<ReplayEvent> events);
    // Every replay event has been fired and taken effect.
    bool ReplayFinished() const;

    void PollInput() override;
    void OnApplicationPause(bool paused) override;

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
    bool _mouseRule = true;
    bool _pointerPressChanged = false;  // set by each poll
    std::vector<Component*> _pressWatchers;
};
