#pragma once
// Upper bounds on the files the game reads from content and on the remote document, so that a broken or
// hostile file ends in a clear error naming it, never in memory exhaustion. Each is a setting
// ("contentLimits" in settings.json) of the current engine (Settings::Current(): the readers are deep in
// the loaders, called from the engine's work); the defaults below hold where no settings are loaded.

#include <cstddef>

namespace ContentLimits {

std::size_t SvgBytes();           // "/contentLimits/svgBytes", default 1 MiB: a sprite
std::size_t JsonBytes();          // "/contentLimits/jsonBytes", default 16 MiB: a scene, stage or settings file
std::size_t RemoteConfigBytes();  // "/contentLimits/remoteConfigBytes", default 256 KiB: the remote document
std::size_t FontBytes();          // "/contentLimits/fontBytes", default 4 MiB: a font file
std::size_t AudioBytes();         // "/contentLimits/audioBytes", default 8 MiB: a sound or the music track

}  // namespace ContentLimits
