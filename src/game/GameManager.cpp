/*
 * Runs the game as a set of coroutines that share one status, one current stage and a few
 * counters. Start launches the ad countdown and DisplayTitle, which waits for the start button and
 * then calls StartGame; later stage changes pass through StartGame as well. StartGame swaps the
 * stage object behind a dark fade, with an interstitial in between when one is due. FlowHold
 * counts the running flows, and the entry points and the back key test those counts before acting.
 * References to other objects are weak, so they are fetched again after a wait.
 */
#include "game/GameManager.h"

#include "game/SceneStateManager.h"
#include "game/ScoreManager.h"
#include "platform/ContentError.h"
#include "platform/Engine.h"
#include "platform/Fields.h"
#include "platform/Files.h"
#include "platform/JsonFile.h"
#include "platform/LaunchOptions.h"
#include "platform/Log.h"
#include "platform/SceneLoader.h"
#include "platform/Settings.h"
#include "platform/Time.h"
#include "platform/input/Input.h"
#include "room/RoomController.h"
#include "room/SaveRoom.h"
#include "room/UIRoomController.h"
#include "rope/LineRenderingManager.h"
#include "rope/MoveVibrationManager.h"
#include "rope/SystemInputController.h"
#include "screens/DebugUIController.h"
#include "screens/FadeUIController.h"
#include "screens/InGameUIController.h"
#include "screens/ResultUIController.h"
#include "screens/SettingsUIController.h"
#include "screens/StageListController.h"
#include "screens/TitleUIController.h"
#include "screens/UIControlManager.h"
#include "services/IronsourceManager.h"
#include "services/IronsourceShowAdsStatus.h"
#include "services/RemoteConfigParser.h"
#include "services/SdkManager.h"
#include "sound/SoundManager.h"
#include "stage/StageManager.h"

namespace {

// A close the ad network never reports would leave the game dark for good; after the service facade's
// wait the flow goes on.
constexpr float kAdCloseTimeoutMs = SdkManager::AdCloseWaitSeconds * 1000;

// The tutorial (hint line with the gliding hand) runs on the first three progress levels.
constexpr int kFirstLevelWithoutTutorial = 4;

}  // namespace

// The manager references are required because the flows use several of them, such as
// _uiControlManager and _sdkManager, without a null check.
void GameManager::Reflect(Fields& f) {
    f.Required("_uiControlManager", _uiControlManager);
    f.Required("_scoreManager", _scoreManager);
    f.Required("_sdkManager", _sdkManager);
    f.Required("_systemInputController", _systemInputController);
    f.Required("_moveVibrationManager", _moveVibrationManager);
    f.Required("_soundManager", _soundManager);
    f("_stageFolder", _stageFolder);
}

// Gives each template an empty file name, which keeps both vectors the same length. Such a
// template cannot be read again: once its object is gone, StageTemplate throws std::logic_error
// for it. Called before Awake with at least one template, this also keeps Awake from listing the
// stage folder.
void GameManager::SetStages(std::vector<GameObject*> templates) {
    _stageFiles.assign(templates.size(), std::string());
    _stages.clear();
    for (GameObject* stage : templates) _stages.emplace_back(stage);
}

// The new template is stored before the old one is destroyed, so the slot does not point at a
// dying object. Passing the template already in the slot changes nothing, and an index out of
// range is ignored. The file name stays, so if the replacement is destroyed later, StageTemplate
// reads the file again.
void GameManager::ReplaceStageTemplate(int index, GameObject* stageTemplate) {
    if (index < 0 || index >= TemplateCount()) return;
    GameObject* old = _stages[index].Get();
    _stages[index] = stageTemplate;
    if (old && old != stageTemplate) GetEngine()->DestroyImmediate(old);
}

void GameManager::SetTestStage(GameObject* stage) {
    _testStage = stage;
}

void GameManager::Awake() {
    const LaunchOptions* launch = GetEngine()->GetSystem<LaunchOptions>();
    const std::string testStageFile = launch ? launch->Get().testStage : std::string();
    // Templates handed in earlier through SetStages win over the folder. The flag tells
    // ListStageFiles that an empty folder is acceptable, since the test stage can be played
    // instead.
    if (_stages.empty()) ListStageFiles(!testStageFile.empty());
    if (!testStageFile.empty() && !_testStage) {
        // The test stage is an object of the scene itself, not a template: it is used as it is. It waits
        // inactive until the first stage start takes it.
        auto root = SceneLoader::BuildTemplate(JsonFile::Read(testStageFile), testStageFile);
        root->SetActive(false);
        // The plain pointer is taken before std::move empties root; from AddTree on, the scene
        // owns the tree and _testStage only refers to it.
        GameObject* stage = root.get();
        GetEngine()->AddTree(std::move(root), *Object().GetScene(), nullptr);
        _testStage = stage;
    }
}

// Only the names: a stage file is read when its stage first starts, so start-up does not wait for all.
void GameManager::ListStageFiles(bool hasTestStage) {
    std::string folder = Files::Join(Settings::Of(GetEngine()).ContentDir(), _stageFolder);
    for (const std::string& file : Files::ListFiles(folder, ".json")) _stageFiles.push_back(Files::Join(folder, file));
    // One unset reference per file lets TemplateCount give the right number before any stage is
    // loaded, and keeps index i of both vectors on the same stage.
    _stages.resize(_stageFiles.size());
    if (_stageFiles.empty() && !hasTestStage) throw ContentError(folder + ": no stage files");
}

// Loads on demand: an unset reference means the template was not loaded yet or has been destroyed,
// and both cases read the file. The result is kept in _stages, so later starts of the same stage
// skip the reading.
GameObject* GameManager::StageTemplate(int index) {
    if (index < 0 || index >= TemplateCount()) throw std::out_of_range("no stage template " + std::to_string(index));
    if (GameObject* loaded = _stages[index].Get()) return loaded;
    if (_stageFiles[index].empty()) throw std::logic_error("stage template " + std::to_string(index) + " is gone");
    GameObject* loaded = SceneLoader::LoadTemplate(*GetEngine(), _stageFiles[index]);
    _stages[index] = loaded;
    return loaded;
}

void GameManager::Start() {
    // The ad adapter reports its states to the debug panel; both live in the main scene.
    if (IronsourceManager* adapter = _sdkManager->Adapter())
        adapter->SetDebugUIController(_uiControlManager->GetDebugUIController());
    _scoreManager->Load();
    // A level of 0 or less is no playable progress, so all values go back to their starting ones.
    // This has to follow Load, which sets StageLv. A damaged level entry also ends up here,
    // because it is read as 0.
    if (_scoreManager->StageLv <= 0) _scoreManager->Initialize();
    if (SoundManager* sound = _soundManager.Get()) sound->ApplySettings();
    if (SettingsUIController* settings = _uiControlManager->GetSettingsUIController())
        settings->Initialize(_soundManager.Get());
    AdsShowTimeCountLoop(DestroyToken()).Forget();
    DisplayTitle().Forget();
}

// Raises the chosen counter through a member pointer, so one class serves stage changes, rewarded
// flows and room switches. Counters rather than flags let holds of the same kind overlap: with two
// alive the count is 2, and it reaches 0 only when both are gone.
GameManager::FlowHold::FlowHold(GameManager& game, int GameManager::*count) : _game(&game), _count(count) {
    ++(game.*count);
}

// Runs when the coroutine frame is destroyed, so an exception or a cancellation releases the hold
// just as a normal end does. If the controller is already gone there is nothing to lower.
GameManager::FlowHold::~FlowHold() {
    if (GameManager* game = _game.Get()) --(game->*_count);
}

StageManager* GameManager::CurrentStageManager() const {
    return _currentStageManager.Get();
}
SystemInputController* GameManager::GetSystemInputController() const {
    return _systemInputController.Get();
}

// ---- Title ----

Task<void> GameManager::DisplayTitle() {
    CancellationToken token = DestroyToken();
    FadeUIController* fade = _uiControlManager->GetFadeUIController();
    fade->SetActiveFadeUI(true);
    fade->SetDark();
    // The services are set up only on the first title display. Coming back from the stage list
    // skips this block, so the countdown and the remote config keep their values. Both are set
    // here before the start button can lead to StartGame, which uses them.
    if (!_sdkManager->IsInitialized()) {
        co_await _sdkManager->Initialize();
        _uiControlManager->GetInGameUIConroller()->SetAvailableStageSkipButton(false);
        _sdkManager->StartLoadInterstitial();
        _sdkManager->StartLoadBanner();
        ObservationAvailableReward().Forget();
        _adsShowTimeLimit = _adsShowTime = static_cast<float>(_sdkManager->GetShowAdsTimeConfigLongValue());
        remoteConfigData = RemoteConfigParser::ToRemoteConfigObject(_sdkManager->GetStageSelectConfigStringValue());
        if (SoundManager* sound = _soundManager.Get()) sound->StartMusic(_sdkManager->GetMusicEnabledLongValue() != 0);
    }
    _gameStatus = GameStatus::Title;
    TitleUIController* title = _uiControlManager->GetTitleUIController();
    title->DisplayTitleUI();
    Task<void> fadingIn = fade->FadeIn();  // runs up to its first wait: the alpha falls next frame
    if (!_titleShownLogged) LogTitleShown(fade).Forget();
    co_await std::move(fadingIn);
    fade->SetActiveFadeUI(false);
    while (!title->IsStartButtonPushed()) co_await NextFrame(token);
    // Not awaited: the title flow ends here and StartGame goes on by itself. If a stage is left
    // from before a return to the title, StartGame clears it first.
    StartGame(_scoreManager->StageLv, false, true).Forget();
}

// The start-up benchmark times a run to this frame, and reads it from here in every timed run: the first
// frame whose picture shows the title through the fade. Polled after the fade's own step of that frame.
Task<void> GameManager::LogTitleShown(FadeUIController* fade) {
    // Set before the first wait, so a second title display cannot start another log.
    _titleShownLogged = true;
    WaitUntil seen([fade] { return fade->Alpha() < 1; }, DestroyToken());
    co_await seen;
    Log::Info("title shown on frame " + std::to_string(Time::FrameCount()));
}

// ---- Stage start ----

Task<void> GameManager::StartGame(int stageLv, bool isShowReward, bool isDoNotShowRoom) {
    // stageLv picks the template and is passed to the stage; the level display, the tutorial check
    // and the analytics calls use the saved StageLv. isShowReward means that a rewarded ad stands
    // in for the interstitial, and isDoNotShowRoom hides the room button at the start.
    CancellationToken token = DestroyToken();
    // Lives until the coroutine ends, which includes the closing fade-in. Tasks run up to their
    // first wait when called, so the count is already raised when the caller gets control back,
    // and a second request in the same frame is refused.
    FlowHold changing(*this, &GameManager::_stageChangesRunning);
    _gameStatus = GameStatus::WaitInGame;
    FadeUIController* fade = _uiControlManager->GetFadeUIController();
    InGameUIController* inGameUI = _uiControlManager->GetInGameUIConroller();
    fade->SetActiveFadeUI(true);
    co_await fade->FadeOut();
    _systemInputController->SetActiveUpdate(false);
    inGameUI->SetActiveInGameUI(false);
    _uiControlManager->GetResultUIController()->SetActiveResultUI(false);
    if (!_sdkManager->IsBannerLoadedOrLoading()) _sdkManager->StartLoadBanner();

    // There is no old stage on the first start, so no interstitial can come before the first
    // stage.
    if (StageManager* old = _currentStageManager.Get()) {
        co_await old->ClearObject();
        // Fetched again because the stage may have been destroyed during the wait for ClearObject,
        // which would leave the earlier pointer dangling.
        if (StageManager* stillThere = _currentStageManager.Get()) GetEngine()->DestroyImmediate(&stillThere->Object());
        co_await NextFrame(token);
        // After a rewarded ad the countdown starts afresh without an interstitial, so the player
        // does not get two ads in a row.
        if (isShowReward)
            _adsShowTime = _adsShowTimeLimit;
        else
            co_await ShowInterstitialStep();
    }

    GameObject* stage = CreateStageObject(stageLv);
    StageManager* stageManager = stage->GetComponent<StageManager>();
    if (!stageManager) throw ContentError(stage->Name() + ": a stage root needs a StageManager");
    _currentStageManager = stageManager;
    stageManager->SetRoomButtonVisibleAtStart(!isDoNotShowRoom);
    stageManager->Initialize(this, _uiControlManager.Get(), _sdkManager.Get(), _scoreManager.Get(),
                             _moveVibrationManager.Get(), stageLv);
    // Has to come after the new stage object exists, since the touch input works on that stage's
    // own LineRenderingManager.
    _systemInputController->Initialize(stage->GetComponent<LineRenderingManager>());
    _uiControlManager->GetTitleUIController()->SetActiveStartUIView(false);
    inGameUI->Initialize(stageManager);
    if (StageListController* list = _uiControlManager->GetStageListController()) list->Initialize(this);
    inGameUI->SetActiveInGameUI(true);
    inGameUI->SetLevel(_scoreManager->StageLv);
    inGameUI->SetMoney(SaveRoom::Money());
    _sdkManager->ClearFlagForStage();
    stageManager->StartInGame(_scoreManager->StageLv < kFirstLevelWithoutTutorial);
    // Passes only the first time a level is reached. With PlayedStageLv 4 and StageLv 5 the start
    // is reported and 5 is stored; a replay of level 5 then compares 5 with 5 and skips the block.
    // Saving at once keeps that true after a restart.
    if (_scoreManager->PlayedStageLv < _scoreManager->StageLv) {
        _sdkManager->GameAnalyticsStartStage(_scoreManager->StageLv);
        _scoreManager->PlayedStageLv = _scoreManager->StageLv;
        _scoreManager->Save();
    }
    _sdkManager->SendFirebaseStageStart(_scoreManager->StageLv);
    co_await fade->FadeIn();
    fade->SetActiveFadeUI(false);
    // Touch input comes back last, so the stage cannot be played while the picture is still fading
    // in.
    _systemInputController->SetActiveUpdate(true);
}

// Levels past the last template start over: with 5 templates, level 8 gives (8 - 1) % 5 = 2. The
// remote list can then reorder this. Its entries count from 1, so the list 3, 1, 2 turns index 2
// into entry 2 and thus template index 1. Level 9 gives index 3, which is beyond that list and
// stays 3. An entry outside 1 to 5 is ignored in the same way, so the result is a valid index
// whenever there are templates.
int GameManager::TemplateIndexFor(int stageLv) const {
    const int count = TemplateCount();
    if (count == 0) return 0;
    int index = stageLv <= 1 ? 0 : (stageLv - 1) % count;
    if (!remoteConfigData || !remoteConfigData->stagelist) return index;
    const std::vector<int>& order = *remoteConfigData->stagelist;
    if (index >= static_cast<int>(order.size())) return index;
    int entry = order[index];
    return entry >= 1 && entry <= count ? entry - 1 : index;
}

// The test stage is handed out itself, not as a copy, so the next stage change destroys it and
// later calls fall through to the templates. A template is instantiated and stays intact for the
// next time.
GameObject* GameManager::CreateStageObject(int stageLv) {
    if (GameObject* test = _testStage.Get()) {
        test->SetActive(true);
        return test;
    }
    if (_stages.empty()) throw ContentError("no stage templates to play");
    GameObject* stageTemplate = StageTemplate(TemplateIndexFor(stageLv));
    return GetEngine()->Instantiate(*stageTemplate, stageTemplate->LocalPosition(), stageTemplate->LocalEulerAngles());
}

// ---- Moves between stages, list and title ----

Task<void> GameManager::NextStage(bool isShowReward) {
    // The stage start is not awaited, so this task is finished long before the new stage plays.
    // Callers that need to know when the change is over have to look at CanStartProgressAction.
    if (!CanStartProgressAction()) co_return;
    _sdkManager->GameAnalyticsStartStage(_scoreManager->StageLv);
    StartGame(_scoreManager->StageLv, isShowReward, false).Forget();
    co_return;
}

Task<void> GameManager::ReplayStage() {
    if (!CanStartProgressAction()) co_return;
    StartGame(_scoreManager->StageLv, false, true).Forget();
    co_return;
}

Task<void> GameManager::DisplayStageSelectList() {
    // A second call while the list is open would store StageSelect as the status to return to, and
    // would store the touch input as off. Closing the list could then not bring back the earlier
    // state.
    if (_gameStatus == GameStatus::StageSelect) co_return;
    _statusBeforeList = _gameStatus;
    _touchInputBeforeList = _systemInputController->IsActiveUpdate();
    _systemInputController->SetActiveUpdate(false);
    StageListController* list = _uiControlManager->GetStageListController();
    list->Initialize(this);
    // The list offers every level reached so far.
    list->SetStageListInfo(_scoreManager->StageLv, _scoreManager->StageLv);
    list->SetActiveStageListView(true);
    _gameStatus = GameStatus::StageSelect;
    co_return;
}

void GameManager::CloseStageSelectList() {
    if (_gameStatus != GameStatus::StageSelect) return;
    _uiControlManager->GetStageListController()->SetActiveStageListView(false);
    _gameStatus = _statusBeforeList;
    // Puts back the stored value instead of plain true, because touch input may have been off when
    // the list was opened.
    _systemInputController->SetActiveUpdate(_touchInputBeforeList);
    if (StageManager* current = _currentStageManager.Get()) current->OnStageListClosed();
}

Task<void> GameManager::SelectStage(int stageLv) {
    // Checked before anything is touched, so a refused choice leaves the list open and the stage
    // enabled. The status from before the list is not restored, as StartGame sets its own and
    // turns touch input on at its end.
    if (!CanStartProgressAction()) co_return;
    if (StageManager* current = _currentStageManager.Get()) current->DisableStage();
    _uiControlManager->GetStageListController()->SetActiveStageListView(false);
    StartGame(stageLv, false, false).Forget();
    co_return;
}

// The stage is only disabled here and stays the current one; the next StartGame clears and
// destroys it.
void GameManager::DisplayTitleFromStageList() {
    if (StageManager* current = _currentStageManager.Get()) current->DisableStage();
    _uiControlManager->GetStageListController()->SetActiveStageListView(false);
    // The title takes the whole screen: nothing of the stage's display may show or take taps over it.
    _uiControlManager->GetInGameUIConroller()->SetActiveInGameUI(false);
    _uiControlManager->GetResultUIController()->SetActiveResultUI(false);
    DisplayTitle().Forget();
}

void GameManager::StartNextStageInit() {
    (void)_sdkManager->CanInterstitialLoading();
}

void GameManager::IncrementStageLv() {
    _scoreManager->RaiseStageLv();
    _scoreManager->Save();
}

void GameManager::DecrementStageLv() {
    _scoreManager->StageLv -= 1;
    _scoreManager->Save();
}

// Passing true for isShowReward makes the jump skip the interstitial and refill the countdown. The
// new level is written to the save by StartGame only if it is above PlayedStageLv.
void GameManager::DebugGotoStage(int stageLv) {
    if (!CanStartProgressAction()) return;
    _scoreManager->StageLv = stageLv;
    StartGame(_scoreManager->StageLv, true, false).Forget();
}

// ---- Ad pacing ----

Task<void> GameManager::AdsShowTimeCountLoop(CancellationToken token) {
    // Counts down play time only: the title, the list, results and stage changes do not use it up.
    // The limit is 0 until DisplayTitle has read it from the services, so nothing is counted
    // before that, and a limit below 1 keeps the countdown off for good.
    while (true) {
        if (_adsShowTimeLimit >= 1 && _gameStatus == GameStatus::PlayInGame) _adsShowTime -= Time::DeltaTime();
        co_await NextFrame(token);
    }
}

Task<void> GameManager::ShowInterstitialStep() {
    CancellationToken token = DestroyToken();
    // With a limit of 90, an ad is due once 90 seconds of play have passed. A limit below 1 makes
    // one due at every stage change that gets here.
    bool due = _adsShowTimeLimit < 1 || _adsShowTime <= 0;
    if (!due) co_return;
    // Leaving here or at the failed show below does not refill _adsShowTime, so the ad stays due
    // and the next stage change tries again.
    if (!co_await _sdkManager->WaitLoadInterStitial(2.0f)) co_return;
    _sdkManager->StartShowInterstitial();
    if (!co_await _sdkManager->WaitShowInterstitialSuccess()) co_return;
    _scoreManager->InterstitialCount += 1;
    _scoreManager->Save();
    _sdkManager->SendFirebaseShowAds(_scoreManager->InterstitialCount);
    try {
        WaitUntil closed([this] { return _sdkManager->IsInterstitialClosed(); }, token, kAdCloseTimeoutMs);
        co_await closed;
    } catch (const TimeoutError&) {
        Log::Error("interstitial close not reported within 120 s; going on");
    }
    _adsShowTime = _adsShowTimeLimit;
    _sdkManager->StartLoadInterstitial();
}

// Keeps the skip buttons of the in-game display and of the current stage in step with whether a
// rewarded ad is available. It pauses while such an ad is on screen and waits five seconds between
// rounds.
Task<void> GameManager::ObservationAvailableReward() {
    CancellationToken token = DestroyToken();
    while (true) {
        while (_isShowReward) co_await NextFrame(token);
        bool isAvailable = co_await _sdkManager->WaitAvailableShowRewardSuccess();
        _uiControlManager->GetInGameUIConroller()->SetAvailableStageSkipButton(isAvailable);
        if (StageManager* current = _currentStageManager.Get()) current->SetActiveFailSkipButton(isAvailable);
        co_await Delay(5000, token);
    }
}

Task<bool> GameManager::DispRewardAds() {
    // Held for the whole flow, including the wait for an ad to become available, so no stage
    // change can be requested through the guarded entry points meanwhile.
    FlowHold rewardFlow(*this, &GameManager::_rewardFlowsRunning);
    Log::Info("DispRewardAds [START]");
    bool result = false;
    try {
        if (_sdkManager->IsRewardAvailable()) {
            result = co_await StartShowRewardAsync();
        } else if (co_await _sdkManager->WaitAvailableShowRewardSuccess()) {
            result = co_await StartShowRewardAsync();
        }
    } catch (const OperationCanceled&) {
        // Cancellation has to travel on to end the waiting flows. Any other exception is shown on
        // the debug panel and counts as no reward.
        throw;
    } catch (const std::exception& error) {
        if (DebugUIController* debug = _uiControlManager->GetDebugUIController())
            debug->SetIronsourceRewardVideoLoadDesc(std::string("ex -> ") + error.what());
    }
    co_return result;
}

// Returns false when the ad does not get shown. Once it is shown the result is true, even if its
// close is never reported and the wait times out.
Task<bool> GameManager::StartShowRewardAsync() {
    CancellationToken token = DestroyToken();
    _sdkManager->StartShowReward();
    if (DebugUIController* debug = _uiControlManager->GetDebugUIController())
        debug->SetIronsourceRewardVideoShowInfo(IronsourceShowAdsStatus::PrepareShow);
    if (!co_await _sdkManager->WaitShowRewardSuccess()) co_return false;
    _scoreManager->RewardCount += 1;
    _scoreManager->Save();
    _sdkManager->SendFirebaseShowRewardAds(_scoreManager->RewardCount);
    // Set only for the time the ad is on screen; it stops the availability polling and makes the
    // back key do nothing.
    _isShowReward = true;
    _systemInputController->SetActiveUpdate(false);
    try {
        WaitUntil closed([this] { return _sdkManager->IsRewardClosed(); }, token, kAdCloseTimeoutMs);
        co_await closed;
    } catch (const TimeoutError&) {
        Log::Error("rewarded ad close not reported within 120 s; going on");
    }
    _isShowReward = false;
    _systemInputController->SetActiveUpdate(true);
    co_return true;
}

// ---- Room scene ----

Task<void> GameManager::ChangeRoomSceneAsync() {
    FadeUIController* fade = _uiControlManager->GetFadeUIController();
    InGameUIController* inGameUI = _uiControlManager->GetInGameUIConroller();
    CancellationToken token = DestroyToken();
    // This counter is not part of CanStartProgressAction; OnBackKey reads it to send the key to
    // the room.
    FlowHold switching(*this, &GameManager::_roomSwitchesRunning);
    fade->SetActiveFadeUI(true);
    co_await fade->FadeOut();
    _systemInputController->SetActiveUpdate(false);
    inGameUI->SetActiveInGameUI(false);
    co_await GetEngine()->LoadSceneAsync("Room");
    // Set after the load and before the wait loop below, which would otherwise end at once. A
    // SceneStateManager brought along by the room scene removes itself, so Instance still gives
    // the registered one.
    SceneStateManager::Instance()->IsDispRoomScene = true;
    // The stage is only switched off, so it is still there when the player returns from the room.
    if (StageManager* stage = _currentStageManager.Get()) stage->Object().SetActive(false);
    co_await fade->FadeIn();
    _isRoomShown = true;
    while (SceneStateManager::Instance() && SceneStateManager::Instance()->IsDispRoomScene) co_await NextFrame(token);
    _isRoomShown = false;
    co_await fade->FadeOut();
    co_await GetEngine()->UnloadSceneAsync("Room");
    if (StageManager* stage = _currentStageManager.Get()) stage->Object().SetActive(true);
    co_await fade->FadeIn();
    fade->SetActiveFadeUI(false);
    inGameUI->SetActiveInGameUI(true);
    inGameUI->SetMoney(SaveRoom::Money());
    _systemInputController->SetActiveUpdate(true);
}

// ---- Back key ----

void GameManager::Update() {
    Input* input = Input::Current();
    if (input && input->BackPressed()) OnBackKey();
}

// Tests from the front-most layer to the back, and the first match uses up the key, so the order
// of the blocks matters. A room switch swallows the key even while fading, when the room cannot
// react yet. None and WaitInGame do nothing.
void GameManager::OnBackKey() {
    // A screen change or a paid flow under way: the key waits for the screen it would act on.
    if (!CanStartProgressAction() || _isShowReward) return;
    if (_roomSwitchesRunning > 0) {
        RoomController* room = RoomController::instance.Get();
        if (_isRoomShown && room && room->uiRoom) room->uiRoom->Back();
        return;
    }
    if (DebugUIController* debug = _uiControlManager->GetDebugUIController(); debug && debug->CloseStageJump()) return;
    // The settings panel is in front of the title or the list: back closes it, not what lies beneath.
    if (SettingsUIController* settings = _uiControlManager->GetSettingsUIController(); settings && settings->IsOpen()) {
        settings->Close();
        return;
    }
    switch (_gameStatus) {
        case GameStatus::Title:
            GetEngine()->RequestQuit();
            return;
        case GameStatus::StageSelect:
            CloseStageSelectList();
            return;
        case GameStatus::PlayInGame:
        case GameStatus::ResultSuccess:
        case GameStatus::ResultFail:
            OpenStageListFromBackKey();
            return;
        default:
            return;
    }
}

// As a list button does: the in-game display's during play, a result panel's once the panel shows.
void GameManager::OpenStageListFromBackKey() {
    StageManager* stage = _currentStageManager.Get();
    if (!stage) return;
    // The result status alone is not enough: until the panel is shown, the key is ignored.
    if (_gameStatus != GameStatus::PlayInGame && !stage->IsResultPanelShown()) return;
    stage->DisplayStageSelectList();
}
