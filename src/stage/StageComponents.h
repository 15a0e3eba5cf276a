#pragma once
// Registers the stage's component types for scene content: StageManager, StageSettingManager,
// GoalCollision, FailCollisiton and HintController.

void RegisterStageComponents();
