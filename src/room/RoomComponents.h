#pragma once
// Registers the room scene's component types (catalogue, room screen, picker entries, touch pick, pool)
// for scene content.

void RegisterRoomComponents();
