#pragma once
// Until the stage controller's sources are part of the build, the hand manager's one call into it
// (the first-move notice) needs a definition to link; the real one replaces this weak one as soon as
// src/stage/StageManager.cpp is compiled in. Delete this file then.

#include "stage/StageManager.h"

[[gnu::weak]] void StageManager::OnStartHandMove() {}
