#pragma once
// The course of the game: loads progress, starts the services once, shows the title, starts the stage of
// the current level from its template, and moves between stages, the stage list and the title when the
// stage controller or the list says so. It also paces interstitial ads between stages, runs the rewarded
// flow that pays for skips and hints, and switches to the room scene and back.
//
// Stage templates are the files of content/stages/ in file-name order (template index 0 is level 1). A
// file is read when its stage first starts; a bad one is a content error then, which ends the run.
//
// Progress is changed by one flow at a time: a stage change (from its request until the new stage plays)
// and a rewarded flow (from its request until the ad has closed) each hold CanStartProgressAction false,
// and the stage controller starts no next, replay, list, skip or hint meanwhile.
//
// The back key (Escape, Android's back) closes the top-most overlay: the room (its picker first), the
// debug panel's stage jump, the stage list (back to where it was opened). Otherwise it acts by the game
// status: on the title it quits; during play, and on a result panel, it opens the stage list as the list
// button does. It does nothing while a stage change, a room switch or a rewarded flow is under way.

#include "game/GameStatus.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Task.h"
#include "services/RemoteConfigJson.h"

#include <optional>
#include <string>
#include <vector>

class UIControlManager;
class FadeUIController;
class ScoreManager;
class SdkManager;
class SystemInputController;
class MoveVibrationManager;
class SoundManager;
class StageManager;
class GameObject;

class GameManager : public Component {
public:
    void Reflect(Fields& f) override;
    // Lists the stage files. With a test stage in the engine's LaunchOptions (--test-stage), that stage
    // file is played at every stage start instead of the templates, until the first stage swap destroys it.
    void Awake() override;
    void Start() override;
    void Update() override;

    Task<void> NextStage(bool isShowReward);
    Task<void> ReplayStage();
    Task<void> DisplayStageSelectList();
    // Hides the list and returns to the status it was opened from.
    void CloseStageSelectList();
    Task<void> SelectStage(int stageLv);
    void DisplayTitleFromStageList();
    void StartNextStageInit();
    void IncrementStageLv();
    void DecrementStageLv();
    void DebugGotoStage(int stageLv);

    GameStatus GetGameStatus() const { return _gameStatus; }
    void SetGameStatus(GameStatus status) { _gameStatus = status; }
    // No stage change and no rewarded flow is under way.
    bool CanStartProgressAction() const { return _stageChangesRunning == 0 && _rewardFlowsRunning == 0; }
    // The back key's action on the screen shown now (see the header comment).
    void OnBackKey();

    // Ad pacing and the rewarded flow.
    Task<void> AdsShowTimeCountLoop(CancellationToken token);
    Task<void> ObservationAvailableReward();
    // True only when a rewarded ad was shown and has closed again.
    Task<bool> DispRewardAds();

    Task<void> ChangeRoomSceneAsync();

    // ---- For tests, tools and the debug panel ----
    StageManager* CurrentStageManager() const;
    SystemInputController* GetSystemInputController() const;
    int TemplateCount() const { return static_cast<int>(_stages.size()); }
    // The template index a stage level plays (without a test stage).
    int TemplateIndexFor(int stageLv) const;
    float AdsShowTime() const { return _adsShowTime; }
    float AdsShowTimeLimit() const { return _adsShowTimeLimit; }
    bool IsShowReward() const { return _isShowReward; }
    // Template `index`, read from its file the first time (ContentError when the file is bad).
    GameObject* StageTemplate(int index);
    void SetStages(std::vector<GameObject*> templates);
    // Puts a freshly loaded template in place of template `index` (hot reload); the old one is destroyed.
    void ReplaceStageTemplate(int index, GameObject* stageTemplate);
    void SetTestStage(GameObject* stage);
    std::optional<RemoteConfigJson> remoteConfigData;

private:
    // A flow under way for as long as this lives, however the flow ends. It holds the controller weakly:
    // a flow's frame can outlive the controller.
    class FlowHold {
    public:
        FlowHold(GameManager& game, int GameManager::*count);
        ~FlowHold();
        FlowHold(const FlowHold&) = delete;
        FlowHold& operator=(const FlowHold&) = delete;

    private:
        Ref<GameManager> _game;
        int GameManager::*_count;
    };

    Task<void> DisplayTitle();
    Task<void> LogTitleShown(FadeUIController* fade);
    Task<void> StartGame(int stageLv, bool isShowReward, bool isDoNotShowRoom);
    Task<void> ShowInterstitialStep();
    Task<bool> StartShowRewardAsync();
    GameObject* CreateStageObject(int stageLv);
    void ListStageFiles(bool hasTestStage);
    void OpenStageListFromBackKey();

    Ref<UIControlManager> _uiControlManager;
    Ref<ScoreManager> _scoreManager;
    Ref<SdkManager> _sdkManager;
    Ref<SystemInputController> _systemInputController;
    std::vector<std::string> _stageFiles;  // one per template; empty for templates handed in by SetStages
    std::vector<Ref<GameObject>> _stages;  // unset until loaded
    Ref<GameObject> _testStage;
    Ref<MoveVibrationManager> _moveVibrationManager;
    Ref<SoundManager> _soundManager;
    Ref<StageManager> _currentStageManager;
    GameStatus _gameStatus = GameStatus::None;
    float _adsShowTimeLimit = 0;
    float _adsShowTime = 0;
    bool _isShowReward = false;
    int _stageChangesRunning = 0;  // from the request of a stage start until the new stage plays
    int _rewardFlowsRunning = 0;
    int _roomSwitchesRunning = 0;  // the whole switch, there and back
    bool _isRoomShown = false;     // the room is on screen and faded in
    bool _titleShownLogged = false;
    GameStatus _statusBeforeList = GameStatus::None;
    bool _touchInputBeforeList = false;
    std::string _stageFolder = "stages";
};
