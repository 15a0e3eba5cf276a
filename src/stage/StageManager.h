#pragma once
// The controller of one stage, on the root of every stage template. It wires the stage's parts, counts
// hazard reports and declares the failure, waits in the goal for the finger to lift and declares the clear,
// runs the paid skips and the paid hint, zooms out at the end, advances the level, pays the clear's money
// and hands the panels' buttons back to the game controller.
//
// Its watches end with the stage object (they wait on its destroy token), so a stage that has been left
// can never fail or clear under the next one.
//
// Progress actions (next, replay, the list, the paid skips, the paid hint) start only while the game
// controller allows one (no stage change and no rewarded flow under way), so no second push repeats what
// the first one changes or pays for; the entry points that buttons reach return whether they acted. The
// paid skip during play is granted only while the stage is being played, before and after its ad: a
// stage that has been cleared or failed meanwhile is never cleared (or paid) a second time.

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Task.h"

class Camera;
class StageSettingManager;
class SuccessUIController;
class FailUIController;
class HintController;
class LineRenderingManager;
class GoalCollision;
class LineController;
class FukidashiController;
class GameManager;
class UIControlManager;
class SdkManager;
class ScoreManager;
class MoveVibrationManager;
class GameObject;

class StageManager : public Component {
public:
    // The end-of-stage zoom grows the camera at this fixed rate; the stage's ZoomSpeed takes no part.
    static constexpr float ZoomUnitsPerSecond = 5.0f;
    // The hazard count that fails the stage: more than this many reports in a row.
    static constexpr int FailReportLimit = 5;

    void Reflect(Fields& f) override;

    void Initialize(GameManager* gameManager, UIControlManager* uiControlManager, SdkManager* sdkManager,
                    ScoreManager* scoreManager, MoveVibrationManager* moveVibrationManager, int nowStageLv);
    // Whether the in-game display's shop button shows at this stage's start (set before Initialize).
    void SetRoomButtonVisibleAtStart(bool visible) { _isRoomButtonVisibleAtStart = visible; }
    void StartInGame(bool isTutorial);
    // Completes when the stage's rope colliders are gone.
    Task<void> ClearObject();
    void DisableStage();

    Task<void> ReachingTheGoal();
    void StopReachingTheGoal() { _isWaitGoalReached = false; }
    void AddFailCount() { ++_failCollisionEnterCoount; }
    void ClearFailCount() { _failCollisionEnterCoount = 0; }

    Task<void> StageSkip();
    Task<void> StageSkipInFail();
    // Starts StageSkipInFail when a progress action may start; whether it did.
    bool TryStageSkipInFail();
    Task<void> ZoomCamera(bool isSuccess);
    Task<void> DisplayHintLine();

    bool DisplayStageSelectList();
    bool NextStage(bool isShowReward);
    bool ReplayStage(bool isShowReward);
    // The stage list opened over this stage was closed again: the panel shown is shown again.
    void OnStageListClosed();
    bool IsResultPanelShown() const;
    void SelectStage(int stageLv);
    void SetActiveFailSkipButton(bool active);
    bool OpenRoomShop();
    void OnStartHandMove();
    void DebugSetRopeAngle(float angle);
    void DebugSetVibrationAmp(int amplitude);
    void DebugGotoStage(int stageLv);

    int NowStageLv() const { return _nowStageLv; }
    int FailCollisionEnterCount() const { return _failCollisionEnterCoount; }
    bool IsWaitGoalReached() const { return _isWaitGoalReached; }
    bool IsZooming() const { return _isZooming; }
    LineRenderingManager* GetLineRenderingManager() const;
    StageSettingManager* GetStageSettingManager() const;
    HintController* GetHintController() const;

private:
    bool CanStartProgressAction() const;
    bool IsBeingPlayed() const;
    Task<void> CountFailCollisionAsync();
    Task<void> StageFail();
    Task<void> SuccessSequence();
    void SwapContent(GameObject* shown);
    // The clear as one stored event: its reports, the raised level and the reward paid, in one
    // transaction, so that a kill never leaves a level without its money. Remembers what the money
    // view counts up from and by.
    void StoreClear();

    struct ClearReward {
        int moneyBefore = 0;  // the saved money before the reward, truncated as the view shows it
        int reward = 0;
    };

    Ref<Camera> _mainCamera;
    Ref<StageSettingManager> _stageSettingManager;
    Ref<SuccessUIController> _successUIController;
    Ref<FailUIController> _failUIController;
    Ref<HintController> _hintController;
    Ref<GameObject> _inGameObject;
    Ref<GameObject> _successObject;
    Ref<GameObject> _failObject;
    Ref<LineRenderingManager> _lineRenderingManager;
    Ref<GoalCollision> _goalCollision;
    Ref<LineController> _lineController;
    Ref<FukidashiController> _fukidashiController;
    Ref<GameManager> _gameManager;
    Ref<UIControlManager> _uiControlManager;
    Ref<SdkManager> _sdkManager;
    Ref<ScoreManager> _scoreManager;
    Ref<MoveVibrationManager> _moveVibrationManager;
    bool _isWaitGoalReached = false;
    int _nowStageLv = 0;
    int _failCollisionEnterCoount = 0;
    bool _isZooming = false;
    bool _isRoomButtonVisibleAtStart = false;
    ClearReward _clearReward;
};
