#pragma once
// Pointer input for the game: the first touch with its phase, and on desktop the primary mouse button
// (a held button reports Moved every frame). Positions are in reference pixels (see Screen.h).
// Events come from SDL, from a replay script (--replay) or from code (the autoplay player); all three
// take the same path, so a replayed or autoplayed game is played exactly as a finger would play it.

#include "platform/EngineSystem.h"
#include "platform/Math.h"

#include <deque>
#include <optional>
#include <string>
#include <vector>

enum class TouchPhase { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

struct Touch {
    int fingerId = 0;
    Vec2 position;  // reference pixels
    TouchPhase phase = TouchPhase::Began;
};

// One line of a replay script: "FRAME down|move|up|cancel X Y" or "FRAME pause|resume".
struct ReplayEvent {
    enum class Kind { Down, Move, Up, Cancel, Pause, Resume };
    int frame = 0;
    Kind kind = Kind::Down;
    Vec2 position;
};

// Parses a replay script; a malformed line raises ContentError naming the file and the line number.
std::vector<ReplayEvent> ParseReplayScript(const std::string& text, const std::string& fileName);

class Input : public EngineSystem {
public:
    // `useSdlEvents`: read SDL's event queue (false in tests that feed events by hand).
    explicit Input(bool useSdlEvents = true);
    ~Input() override;
    static Input* Current();

    // ---- What the game reads this frame ----
    int TouchCount() const;
    Touch GetTouch(int index) const;
    bool GetMouseButtonDown(int button) const;  // went down this frame
    bool GetMouseButton(int button) const;      // held
    bool GetMouseButtonUp(int button) const;    // went up this frame
    Vec2 MousePosition() const;                 // reference pixels
    // Whether pointer readings follow the mouse rule (desktop) rather than touches (device, replay).
    bool UsesMouseRule() const { return _mouseRule; }
    void SetMouseRule(bool mouseRule) { _mouseRule = mouseRule; }

    // ---- Feeding events (replay, autoplay, tests) ----
    // The pointer goes down, moves, comes up or is cancelled at a position, effective from the next poll.
    void InjectPointer(TouchPhase phase, Vec2 referencePosition);
    // Plays a parsed script: events fire at the start of the frame they name (counted from 1).
    void SetReplay(std::vector<ReplayEvent> events);
    bool ReplayFinished() const;

    void PollInput() override;

private:
    struct Impl;
    Impl* _impl;
    bool _mouseRule = true;
};
