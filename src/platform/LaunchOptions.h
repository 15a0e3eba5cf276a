#pragma once
// The options a run was started with (the command line), as a system of its engine, so that the game
// reads what belongs to it (the test stage, the built-in player's limits) from its own engine:
//
//     if (auto* launch = GetEngine()->GetSystem<LaunchOptions>()) path = launch->Get().testStage;
//
// AddAppSystems adds it; an engine built by hand without it runs with no options set.

#include "platform/App.h"
#include "platform/EngineSystem.h"

class LaunchOptions : public EngineSystem {
public:
    explicit LaunchOptions(AppOptions options) : _options(std::move(options)) {}
    const AppOptions& Get() const { return _options; }

private:
    AppOptions _options;
};
