#pragma once
// Registers the stage gimmicks (PositionMoveGimmick, RotationMove, BlinkObjectController,
// SwitchObjectController, FukidashiController) and the stage's HintController for scene content.

void RegisterGimmickComponents();
