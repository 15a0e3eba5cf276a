#pragma once
// The stage's hint: a line along the route that solves the stage, and a tutorial hand that glides along
// the line's points over and over. Tutorial stages show both and run the hand; later stages hide both
// until the paid hint shows the line alone.
//
// The hand's leg to a waypoint lasts handSpeed / d seconds, d being the straight distance from the
// pass's first point to that waypoint: legs farther from the start are quicker. A waypoint on the first
// point (d = 0) is reached at once.

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/Task.h"

#include <vector>

class LineRenderer;
class SpriteRenderer;
class GameObject;

class HintController : public Component {
public:
    bool isMoveHand = false;  // the tutorial hand keeps looping while true

    void Reflect(Fields& f) override;

    // Activates or deactivates the hint line's object, then the hand sprite's object.
    void SetActiveHintLine(bool active);
    // Runs the tutorial hand along the line's points until DisableTutorial(); ends at once without
    // points or with a speed of 0 or less. Started without awaiting.
    Task<void> EnableTutorial(float handSpeed);
    // Stops the hand's loop and hides the hand; a leg under way finishes on the hidden sprite.
    void DisableTutorial();
    // Hides the hand.
    void Initialize();
    // The hint line's points in world units (the route that solves the stage).
    std::vector<Vec3> HintPoints() const;

private:
    Task<void> RunPassAsync(const std::vector<Vec3>& waypoints, float handSpeed, CancellationToken token);
    GameObject* HandObject() const;
    GameObject* LineObject() const;

    Ref<LineRenderer> _hintLineRenderer;
    Ref<SpriteRenderer> _handSprite;
};
