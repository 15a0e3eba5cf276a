#pragma once
// The stage list's face: the game controller opens and fills it; a picked stage and the title button go
// back to the game controller.

#include "platform/Component.h"
#include "platform/Ref.h"

class GameManager;
class StageListView;

class StageListController : public Component {
public:
    void Reflect(Fields& f) override;

    void Initialize(GameManager* gameManager);
    // Levels 1..maxLv are selectable (maxLv the newest) while nowLv <= maxLv; otherwise none is.
    void SetStageListInfo(int maxLv, int nowLv);
    void SetActiveStageListView(bool active);
    void SelectStage(int stageLv);
    void ToTitleScreen();

private:
    Ref<StageListView> _stageListView;
    Ref<GameManager> _gameManager;
};
