#pragma once
// A main-scene stand-in for the ad tests: an engine with a scriptable ad network, and one object that
// carries IronsourceManager and SdkManager wired as the scene wires them, with a debug panel that records
// every report. Run() drives the frame loop at 60 frames per second.

#include "platform/Engine.h"
#include "platform/Task.h"
#include "services/IronsourceDebugPanel.h"
#include "services/IronsourceManager.h"
#include "services/SdkManager.h"
#include "support/FakeAdNetwork.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class RecordingDebugPanel : public Component, public IronsourceDebugPanel {
public:
    std::vector<std::string> reports;
    void SetIronsourceInitializeStatus(bool done) override { Add("init", done ? "true" : "false"); }
    void SetIronsourceInterstitialLoadInfo(IronsourceLoadStatus s) override { Add("intLoad", ToString(s)); }
    void SetIronsourceInterstitialLoadDescription(const std::string& d) override { Add("intDesc", d); }
    void SetIronsourceInterstitialShowInfo(IronsourceShowAdsStatus s) override { Add("intShow", ToString(s)); }
    void SetIronsourceBannerLoadInfo(IronsourceLoadStatus s) override { Add("bannerLoad", ToString(s)); }
    void SetIronsourceBannerLoadDesc(const std::string& d) override { Add("bannerDesc", d); }
    void SetIronsourceRewardVideoLoadInfo(IronsourceLoadStatus s) override { Add("rwdLoad", ToString(s)); }
    void SetIronsourceRewardVideoShowInfo(IronsourceShowAdsStatus s) override { Add("rwdShow", ToString(s)); }
    void SetIronsourceRewardVideoLoadDesc(const std::string& d) override { Add("rwdDesc", d); }
    std::string Last() const { return reports.empty() ? "" : reports.back(); }
    bool Has(const std::string& report) const {
        for (const auto& r : reports)
            if (r == report) return true;
        return false;
    }

private:
    void Add(const char* what, const std::string& value) { reports.push_back(std::string(what) + " " + value); }
};

// Keeps the result of an awaited wait.
inline Task<void> Capture(Task<bool> wait, std::optional<bool>& result) {
    result = co_await wait;
}

class SdkTestRig {
public:
    static constexpr float kFrame = 1.f / 60.f;

    SdkTestRig() : SdkTestRig(nullptr) {}
    // On a test's engine (one with the save.db the test reads) instead of an engine of its own.
    explicit SdkTestRig(Engine& testEngine) : SdkTestRig(&testEngine) {}

private:
    explicit SdkTestRig(Engine* testEngine)
        : _ownEngine(testEngine ? nullptr : std::make_unique<Engine>()),
          engine(testEngine ? *testEngine : *_ownEngine),
          ads(engine.AddSystem(std::make_unique<FakeAdNetwork>())) {
        GameObject* object = engine.CreateObject("SdkManager");
        adapter = object->AddComponent<IronsourceManager>();
        sdk = object->AddComponent<SdkManager>();
        panel = object->AddComponent<RecordingDebugPanel>();
        adapter->SetDebugUIController(panel);
        sdk->SetIronsourceManager(adapter);
        sdk->SetInterstitialLoadSettings(1, 1.f, 1.f);
        engine.Frame(kFrame);  // Start: the adapter subscribes to the network's events
    }

    std::unique_ptr<Engine> _ownEngine;

public:
    // Starts `wait` now and runs frames until it has a result or `maxSeconds` have passed; returns the
    // game time it took (0 when it had its result at the call).
    float Run(Task<bool> wait, std::optional<bool>& result, float maxSeconds) {
        result.reset();
        _running = Capture(std::move(wait), result);
        float elapsed = 0;
        while (!result && elapsed < maxSeconds) {
            engine.Frame(kFrame);
            elapsed += kFrame;
        }
        return elapsed;
    }
    void Frames(float seconds) {
        for (float t = 0; t < seconds; t += kFrame) engine.Frame(kFrame);
    }

    Engine& engine;
    FakeAdNetwork& ads;
    IronsourceManager* adapter = nullptr;
    SdkManager* sdk = nullptr;
    RecordingDebugPanel* panel = nullptr;

private:
    Task<void> _running;
};
