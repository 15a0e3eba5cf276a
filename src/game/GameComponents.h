#pragma once
// Makes every component type the content names known to the scene loader: the engine's own (physics,
// rendering, screen widgets) and each game subsystem's, each registered by its own folder's
// Register...Components(). main() calls it once, before any scene loads; a subsystem that adds component
// types adds its Register...Components() call here.

void RegisterGameComponents();

// The game flow's own types: GameManager, ScoreManager, SceneStateManager and GameSetting.
void RegisterGameFlowComponents();
