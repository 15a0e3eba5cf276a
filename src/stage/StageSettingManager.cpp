/*
 * Ties each tuning value of a stage to the key it is stored under, so that a Fields visitor
 * reaches private members which the class otherwise exposes through getters alone.
 */
#include "stage/StageSettingManager.h"

#include "platform/Fields.h"

// The keys repeat the member names, underscore included; a renamed key no longer matches stage
// files that carry the old one.
void StageSettingManager::Reflect(Fields& f) {
    f("_attachWhenReachTheGoal", _attachWhenReachTheGoal);
    f("_changeImageWhenReachTheGoal", _changeImageWhenReachTheGoal);
    f("_isDoActionWhenReachTheGoal", _isDoActionWhenReachTheGoal);
    f("_afterGoalImage", _afterGoalImage);
    f("_zoomCameraSizeMin", _zoomCameraSizeMin);
    f("_zoomCameraSizeMax", _zoomCameraSizeMax);
    f("_zoomSpeed", _zoomSpeed);
    f("_ropeNormalColor", _ropeNormalColor);
    f("_ropeGoalColor", _ropeGoalColor);
    f("_successText", _successText);
    f("_failText", _failText);
    f("_tutorialHandSpeed", _tutorialHandSpeed);
    f("_goalAttachOffset", _goalAttachOffset);
    f("_removeRopeAngle", _removeRopeAngle);
    f("_allowedShortcuts", _allowedShortcuts);
}
