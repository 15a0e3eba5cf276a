#pragma once
// The tuning record of one stage: how its clear looks, camera sizes, rope colours, panel texts, the
// tutorial hand's speed and the rope's unwrap angle. Authored in the stage file, never written at run time.

#include "platform/Component.h"
#include "platform/Math.h"

#include <string>
#include <vector>

class StageSettingManager : public Component {
public:
    void Reflect(Fields& f) override;

    bool AttachWhenReachTheGoal() const { return _attachWhenReachTheGoal; }
    bool ChangeImageWhenReachTheGoal() const { return _changeImageWhenReachTheGoal; }
    bool IsDoActionWhenReachTheGoal() const { return _isDoActionWhenReachTheGoal; }
    // The goal's sprite after a clear; empty when the sprite stays as it is.
    const std::string& AfterGoalImage() const { return _afterGoalImage; }
    float ZoomCameraSizeMin() const { return _zoomCameraSizeMin; }
    float ZoomCameraSizeMax() const { return _zoomCameraSizeMax; }
    // Authored but unused: the end-of-stage zoom always runs at 5 units per second.
    float ZoomSpeed() const { return _zoomSpeed; }
    Color RopeNormalColor() const { return _ropeNormalColor; }
    Color RopeGoalColor() const { return _ropeGoalColor; }
    // Empty when the stage sets no text.
    const std::string& SuccessText() const { return _successText; }
    const std::string& FailText() const { return _failText; }
    float TutorialHandSpeed() const { return _tutorialHandSpeed; }
    Vec3 GoalAttachOffset() const { return _goalAttachOffset; }
    float RemoveRopeAngle() const { return _removeRopeAngle; }
    // The easy routes the author accepts as solutions ("straight", "skip-point-N", "any-delay"). The game
    // ignores them; the stage checker reads them to decide which shortcuts it may let through.
    const std::vector<std::string>& AllowedShortcuts() const { return _allowedShortcuts; }

private:
    bool _attachWhenReachTheGoal = false;
    bool _changeImageWhenReachTheGoal = false;
    bool _isDoActionWhenReachTheGoal = false;
    std::string _afterGoalImage;
    float _zoomCameraSizeMin = 0;
    float _zoomCameraSizeMax = 0;
    float _zoomSpeed = 0;
    Color _ropeNormalColor{0, 0, 0, 1};
    Color _ropeGoalColor{0, 0, 0, 0};
    std::string _successText;
    std::string _failText;
    float _tutorialHandSpeed = 1.0f;
    Vec3 _goalAttachOffset{};
    float _removeRopeAngle = 0;
    std::vector<std::string> _allowedShortcuts;
};
