#pragma once
// Registers the room scene's component types (catalogue, room screen, picker entries, touch pick, pool)
// and the scene-state holder with its setting, for scene content.

void RegisterRoomComponents();
