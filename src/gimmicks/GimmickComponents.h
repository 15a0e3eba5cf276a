#pragma once
// Registers the stage gimmicks (PositionMoveGimmick, RotationMove, BlinkObjectController,
// SwitchObjectController, FukidashiController) for scene content.

void RegisterGimmickComponents();
