#pragma once
// Registers the rope and hand components for scene content: SystemInputController, LineRenderingManager,
// LineController, LineCollision, HookableCollision, ParentObjectController, PinCollider, Hand and
// MoveVibrationManager.
void RegisterRopeComponents();
