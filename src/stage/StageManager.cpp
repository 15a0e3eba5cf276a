/*
 * Runs one stage from set-up to its result panel. Initialize has to come first, since the other
 * methods use the controllers it stores; StartInGame then opens play and starts the hazard watch.
 * A goal reached, too many hazard reports or a skip paid with an ad during play each set the game
 * status, swap the playfield for a result object and end in ZoomCamera, which stores a clear and
 * shows the panel. The status decides which ending may still start. Frame and time waits carry
 * this component's destroy token, so a sequence ends with its stage.
 */
#include "stage/StageManager.h"

#include "game/GameManager.h"
#include "game/ScoreManager.h"
#include "gimmicks/FukidashiController.h"
#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/SaveDatabase.h"
#include "platform/SaveTransaction.h"
#include "platform/Time.h"
#include "platform/render/Camera.h"
#include "room/SaveRoom.h"
#include "rope/LineController.h"
#include "rope/LineRenderingManager.h"
#include "rope/MoveVibrationManager.h"
#include "screens/DebugUIController.h"
#include "screens/FailUIController.h"
#include "screens/InGameUIController.h"
#include "screens/ResultUIController.h"
#include "screens/SuccessUIController.h"
#include "screens/UIControlManager.h"
#include "services/SdkManager.h"
#include "sound/SoundMng.h"
#include "stage/GoalCollision.h"
#include "stage/HintController.h"
#include "stage/StageSettingManager.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

// The fields bound without Required may be empty, and the code below tests each of them before
// use; new uses need the same test.
void StageManager::Reflect(Fields& f) {
    f.Required("_mainCamera", _mainCamera);
    f.Required("_stageSettingManager", _stageSettingManager);
    f.Required("_successUIController", _successUIController);
    f.Required("_failUIController", _failUIController);
    f.Required("_hintController", _hintController);
    f.Required("_inGameObject", _inGameObject);
    f("_successObject", _successObject);
    f("_failObject", _failObject);
    f.Required("_lineRenderingManager", _lineRenderingManager);
    f("_goalCollision", _goalCollision);
    f.Required("_lineController", _lineController);
    f("_fukidashiController", _fukidashiController);
}

LineRenderingManager* StageManager::GetLineRenderingManager() const {
    return _lineRenderingManager.Get();
}
StageSettingManager* StageManager::GetStageSettingManager() const {
    return _stageSettingManager.Get();
}
HintController* StageManager::GetHintController() const {
    return _hintController.Get();
}

void StageManager::Initialize(GameManager* gameManager, UIControlManager* uiControlManager, SdkManager* sdkManager,
                              ScoreManager* scoreManager, MoveVibrationManager* moveVibrationManager, int nowStageLv) {
    _gameManager = gameManager;
    _uiControlManager = uiControlManager;
    _sdkManager = sdkManager;
    _scoreManager = scoreManager;
    _moveVibrationManager = moveVibrationManager;
    // The level this stage was started with. The analytics reports use it, so they still name the
    // played stage after a clear has raised the stored level.
    _nowStageLv = nowStageLv;
    _failCollisionEnterCoount = 0;

    _successUIController->Initialize(this, _stageSettingManager.Get());
    // Both panels stay hidden until ZoomCamera shows the one that fits the ending.
    _successUIController->SetActiveFrame(false);
    _failUIController->Initialize(this, _stageSettingManager.Get());
    _failUIController->SetActiveFrame(false);
    if (_successObject) _successObject->SetActive(false);
    if (_goalCollision) _goalCollision->Initialize(this);
    if (DebugUIController* debug = _uiControlManager->GetDebugUIController()) debug->Initialize(this);
    _uiControlManager->GetInGameUIConroller()->SetActiveRoomButton(_isRoomButtonVisibleAtStart);
    if (_lineRenderingManager)
        _lineRenderingManager->Initialize(_stageSettingManager.Get(), _moveVibrationManager.Get(), this);
    _lineController->SetRopeColor(_stageSettingManager->RopeNormalColor());
    // The starting size for play; ZoomCamera later widens the view from here to the setting's
    // maximum.
    _mainCamera->SetOrthographicSize(_stageSettingManager->ZoomCameraSizeMin());
    _isWaitGoalReached = false;
}

void StageManager::StartInGame(bool isTutorial) {
    InGameUIController* inGameUI = _uiControlManager->GetInGameUIConroller();
    if (isTutorial) {
        // A tutorial shows its hint line for nothing, so the button that sells the hint is taken
        // away.
        inGameUI->SetActiveHint(false);
        _hintController->SetActiveHintLine(true);
        _hintController->EnableTutorial(_stageSettingManager->TutorialHandSpeed()).Forget();
    } else {
        inGameUI->SetActiveHint(true);
        _hintController->SetActiveHintLine(false);
    }
    CountFailCollisionAsync().Forget();
    if (_fukidashiController) _fukidashiController->SetActiveFukidashi(true);
    // From here IsBeingPlayed answers true, which a clear in the goal and a skip both need.
    _gameManager->SetGameStatus(GameStatus::PlayInGame);
}

Task<void> StageManager::ClearObject() {
    co_await _lineController->DeleteAllCollision();
}

void StageManager::DisableStage() {
    _hintController->DisableTutorial();
    _inGameObject->SetActive(false);
}

// ---- Watches ----

Task<void> StageManager::CountFailCollisionAsync() {
    CancellationToken token = DestroyToken();
    while (_gameManager->GetGameStatus() != GameStatus::ResultSuccess) {
        // Each frame the count is still over the limit starts the failure again; the sequence's own steps
        // and the single zoom keep the repeats harmless.
        if (_failCollisionEnterCoount > FailReportLimit) StageFail().Forget();
        // The watch ends when a clear or a skip sets ResultSuccess, or with this component. A
        // failure does not end it.
        co_await NextFrame(token);
    }
}

// Arriving in the goal does not clear the stage by itself. The task waits, a frame at a time, for
// as long as IsHandOn holds, and the success sequence starts once that turns false with the flag
// still up.
Task<void> StageManager::ReachingTheGoal() {
    CancellationToken token = DestroyToken();
    _isWaitGoalReached = true;
    SoundMng::Play(GetEngine(), GameSound::Goal);
    _lineController->SetRopeColor(_stageSettingManager->RopeGoalColor());
    while (_isWaitGoalReached) {
        if (_lineRenderingManager->IsHandOn()) {
            co_await NextFrame(token);
            continue;
        }
        // Only a stage being played clears: not one that failed, nor one a paid skip has already cleared.
        if (!IsBeingPlayed()) co_return;
        co_await SuccessSequence();
        co_return;
    }
    // Reached only when the flag fell during the wait: the hand left the goal before a clear, so
    // the rope loses its goal colour and play goes on.
    _lineController->SetRopeColor(_stageSettingManager->RopeNormalColor());
}

// ---- End of stage ----

void StageManager::SwapContent(GameObject* shown) {
    // The playfield is hidden in every ending, even when the scene gives no result object to put
    // in its place.
    _inGameObject->SetActive(false);
    if (shown) shown->SetActive(true);
}

Task<void> StageManager::SuccessSequence() {
    CancellationToken token = DestroyToken();
    // Set before the first wait. It ends the hazard watch, and a skip whose ad is still running
    // will find the stage no longer being played.
    _gameManager->SetGameStatus(GameStatus::ResultSuccess);
    if (_fukidashiController) _fukidashiController->SetActiveFukidashi(false);
    _lineRenderingManager->SetStageEnd();
    _hintController->DisableTutorial();
    co_await _lineController->StartGoalProcess(_stageSettingManager->AttachWhenReachTheGoal(),
                                               _stageSettingManager->ChangeImageWhenReachTheGoal());
    // The stage's settings choose one of two closing animations; either is awaited to its end
    // before the pauses begin.
    if (_stageSettingManager->IsDoActionWhenReachTheGoal())
        co_await _lineController->DoSizeUpActionAsync();
    else
        co_await _lineController->ReturnTheStretchedLineAsync();
    // One second on the finished rope, then, after the swap, one second on the success object
    // before the camera moves.
    co_await Delay(1000, token);
    SwapContent(_successObject.Get());
    co_await Delay(1000, token);
    co_await ZoomCamera(true);
}

Task<void> StageManager::StageFail() {
    CancellationToken token = DestroyToken();
    // The failure is started again every frame the hazard count stays high; it sounds once.
    if (_gameManager->GetGameStatus() != GameStatus::ResultFail) SoundMng::Play(GetEngine(), GameSound::Fail);
    // From here ReachingTheGoal and StageSkip both turn away, since they ask for PlayInGame.
    _gameManager->SetGameStatus(GameStatus::ResultFail);
    if (_fukidashiController) _fukidashiController->SetActiveFukidashi(false);
    // These two calls run again with every restart of the failure; SdkManager's once-per-stage
    // rule keeps the reports single.
    _sdkManager->GameAnalyticsStageFail(_nowStageLv);
    _sdkManager->SendFirebaseStageFail(_nowStageLv);
    co_await _lineController->StartFailProcess();
    _hintController->DisableTutorial();
    co_await Delay(500, token);
    SwapContent(_failObject.Get());
    co_await Delay(1000, token);
    co_await ZoomCamera(false);
}

Task<void> StageManager::StageSkip() {
    // Taken before the ad, because the stage may be destroyed while the ad plays and could not be
    // asked for its token afterwards.
    CancellationToken token = DestroyToken();
    if (!CanStartProgressAction() || !IsBeingPlayed()) co_return;
    bool rewarded = co_await _gameManager->DispRewardAds();
    token.ThrowIfCancellationRequested();  // the stage may have been left while the ad played
    // Cleared or failed while the ad played: the skip would clear it a second time, or clear a failure.
    if (!rewarded || !IsBeingPlayed()) co_return;
    // From here the stage counts as cleared: no clear in the goal and no failure may follow.
    _gameManager->SetGameStatus(GameStatus::ResultSuccess);
    _lineRenderingManager->SetStageEnd();
    co_await Delay(500, token);
    if (_fukidashiController) _fukidashiController->SetActiveFukidashi(false);
    SwapContent(_successObject.Get());
    co_await Delay(1000, token);
    // The same ending as a clear in the goal, so a skip during play also raises the level and pays
    // the reward.
    co_await ZoomCamera(true);
}

// The result tells the caller only whether the push was taken. The sequence runs on unawaited, and
// if it comes to nothing later it hands the button back through RearmSkipButton.
bool StageManager::TryStageSkipInFail() {
    if (!CanStartProgressAction()) return false;
    StageSkipInFail().Forget();
    return true;
}

// Turns a failure into a passed stage in return for an ad. It does not go through ZoomCamera and
// StoreClear, so it raises the level itself and adds no clear reward.
Task<void> StageManager::StageSkipInFail() {
    CancellationToken token = DestroyToken();
    if (!CanStartProgressAction()) co_return;
    co_await Delay(500, token);
    // Another action (a replay, the list) may have started in the wait: no ad then, and the skip button
    // takes a push again, since nothing was paid for.
    if (!CanStartProgressAction() || _gameManager->GetGameStatus() != GameStatus::ResultFail) {
        _failUIController->RearmSkipButton();
        co_return;
    }
    bool rewarded = co_await _gameManager->DispRewardAds();
    token.ThrowIfCancellationRequested();
    if (!rewarded) {
        _failUIController->RearmSkipButton();  // nothing was paid for: the player may try again
        co_return;
    }
    {
        // The braces close the transaction before NextStage begins, so the raised level does not
        // wait on the change of stage.
        SaveTransaction skip(SaveDatabase::For(GetEngine()));
        _scoreManager->RaiseStageLv();
        _scoreManager->Save();
        _sdkManager->GameAnalyticsCompleteStage(_nowStageLv);
        _sdkManager->SendFirebaseStageClear(_nowStageLv);
    }
    NextStage(true);
}

Task<void> StageManager::ZoomCamera(bool isSuccess) {
    // Failure sequences can overlap, since the watch starts one each frame; while the first of
    // them is zooming, the others stop here.
    if (_isZooming) co_return;
    CancellationToken token = DestroyToken();
    _isZooming = true;
    _gameManager->StartNextStageInit();
    // Stored before the first wait, so a stage left in the middle of the zoom keeps its clear and
    // its reward.
    if (isSuccess) StoreClear();
    float size = _mainCamera->OrthographicSize();
    while (size < _stageSettingManager->ZoomCameraSizeMax()) {
        // The step follows the frame time, so the zoom lasts equally long at any frame rate. The
        // last step may carry the size slightly past the maximum, and a camera already at the
        // maximum skips the loop.
        size += Time::DeltaTime() * ZoomUnitsPerSecond;
        _mainCamera->SetOrthographicSize(size);
        co_await NextFrame(token);
    }
    _uiControlManager->GetInGameUIConroller()->SetActiveInGameUI(false);
    ResultUIController* result = _uiControlManager->GetResultUIController();
    result->SetActiveResultUI(true);
    // The reward is already stored: the view shows the money before it and counts up by it.
    result->SetMoney(isSuccess ? _clearReward.moneyBefore : static_cast<int>(std::trunc(SaveRoom::Money())));
    if (isSuccess) {
        _successUIController->SetActiveFrame(true);
        co_await Delay(250, token);
        _successUIController->PlayEffect();
        SoundMng::Play(GetEngine(), GameSound::Clear);
        // Not awaited: the money counts up on its own while this sequence finishes and lets go of
        // the zoom guard.
        result->StartSuccessGetMoneyAsync(_clearReward.moneyBefore, _clearReward.reward).Forget();
    } else {
        _failUIController->SetActiveFrame(true);
        co_await Delay(250, token);
        _failUIController->PlayFailTextEffect();
    }
    _isZooming = false;
}

// Reports the clear, raises the level and pays the reward inside one save transaction. It leaves
// _clearReward behind for ZoomCamera, which needs it once the camera has stopped.
void StageManager::StoreClear() {
    SaveTransaction clear(SaveDatabase::For(GetEngine()));
    _sdkManager->GameAnalyticsCompleteStage(_nowStageLv);
    _sdkManager->SendFirebaseStageClear(_nowStageLv);
    // Must come before the reward, which is worked out from the raised level: a StageLv of 8 gives
    // 10 x 4 + 10 = 50, 9 also gives 50 because 4.5 is cut to 4, and 10 gives 60.
    _gameManager->IncrementStageLv();
    float money = SaveRoom::Money();
    // 10 x trunc(level x 0.5) + 10, on the level after the clear; in 64 bits and held to the money limit,
    // so that neither the sum nor the count-up's int can overflow.
    auto reward = 10 * static_cast<int64_t>(std::trunc(static_cast<float>(_scoreManager->StageLv) * 0.5f)) + 10;
    // Near the limit only the remaining room is paid out, and with the money at the limit the
    // reward is 0.
    reward = std::min<int64_t>(reward, static_cast<int64_t>(SaveRoom::MaxMoney - std::trunc(money)));
    // The panel gets whole numbers while the saved sum keeps its fraction: with 120.75 and a
    // reward of 50 it counts from 120 to 170, and SetMoney is given 170.75.
    _clearReward = {static_cast<int>(std::trunc(money)), static_cast<int>(reward)};
    SaveRoom::SetMoney(money + static_cast<float>(reward));
}

Task<void> StageManager::DisplayHintLine() {
    CancellationToken token = DestroyToken();
    if (!CanStartProgressAction()) co_return;
    bool rewarded = co_await _gameManager->DispRewardAds();
    token.ThrowIfCancellationRequested();
    if (!rewarded) co_return;
    // The hint has been paid for and stays in view, so its button goes.
    _uiControlManager->GetInGameUIConroller()->SetActiveHint(false);
    _hintController->SetActiveHintLine(true);
    // Has to follow SetActiveHintLine, which shows the hand along with the line; this hides the
    // hand again and leaves the line alone.
    _hintController->DisableTutorial();
}

// ---- Buttons forwarded to the game controller ----

bool StageManager::CanStartProgressAction() const {
    // Before Initialize there is no game controller, and the answer is then no, so an early push
    // does nothing.
    return _gameManager && _gameManager->CanStartProgressAction();
}

bool StageManager::IsBeingPlayed() const {
    return _gameManager && _gameManager->GetGameStatus() == GameStatus::PlayInGame;
}

// As with NextStage, ReplayStage and OpenRoomShop, true means that the game controller's task was
// started, not that it has finished; false means the push had no effect.
bool StageManager::DisplayStageSelectList() {
    if (!CanStartProgressAction()) return false;
    _gameManager->DisplayStageSelectList().Forget();
    return true;
}

bool StageManager::NextStage(bool isShowReward) {
    if (!CanStartProgressAction()) return false;
    _gameManager->NextStage(isShowReward).Forget();
    return true;
}

bool StageManager::ReplayStage(bool isShowReward) {
    // Checked before the level is stepped back: a second replay must not step it back again.
    if (!CanStartProgressAction()) return false;
    // A clear has already raised the level in StoreClear, so playing the same stage again needs
    // the step back. A failure leaves the level where it was.
    if (isShowReward) _gameManager->DecrementStageLv();
    _gameManager->ReplayStage().Forget();
    return true;
}

void StageManager::OnStageListClosed() {
    // Both panels are rearmed without asking which one is on screen.
    _successUIController->Rearm();
    _failUIController->Rearm();
}

bool StageManager::IsResultPanelShown() const {
    return _successUIController->IsFrameShown() || _failUIController->IsFrameShown();
}

void StageManager::SelectStage(int stageLv) {
    if (_gameManager) _gameManager->SelectStage(stageLv).Forget();
}

void StageManager::SetActiveFailSkipButton(bool active) {
    _failUIController->SetActiveSkipButton(active);
}

bool StageManager::OpenRoomShop() {
    if (!CanStartProgressAction()) return false;
    _gameManager->ChangeRoomSceneAsync().Forget();
    return true;
}

// Takes away the room button that Initialize may have shown; nothing else in this class brings it
// back during the stage.
void StageManager::OnStartHandMove() {
    _uiControlManager->GetInGameUIConroller()->SetActiveRoomButton(false);
}

void StageManager::DebugSetRopeAngle(float angle) {
    // Written straight to the running rope and not stored by this class.
    _lineRenderingManager->RopeBreakAngle = angle;
}

void StageManager::DebugSetVibrationAmp(int amplitude) {
    _moveVibrationManager->DebugSetAmplitude(amplitude);
}

void StageManager::DebugGotoStage(int stageLv) {
    _gameManager->DebugGotoStage(stageLv);
}
