#pragma once
// Makes every component type the content names known to the scene loader: the engine's own (physics,
// rendering, screen widgets) and each game subsystem's. main() calls it once, before any scene loads;
// a subsystem that adds component types adds its Register...Components() call here.

void RegisterGameComponents();
