/*
 * Relays between GameManager and the list view: level numbers and visibility go down to the view,
 * while a picked level and the title request come back up and are dropped until Initialize has
 * supplied the manager.
 */
#include "screens/StageListController.h"

#include "game/GameManager.h"
#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "screens/StageListView.h"

void StageListController::Reflect(Fields& f) {
    f("_stageListView", _stageListView);
}

void StageListController::Initialize(GameManager* gameManager) {
    _gameManager = gameManager;
    _stageListView->Initialize();
}

void StageListController::SetStageListInfo(int maxLv, int nowLv) {
    _stageListView->SetElementData(maxLv, nowLv);
}

void StageListController::SetActiveStageListView(bool active) {
    _stageListView->Object().SetActive(active);
}

void StageListController::SelectStage(int stageLv) {
    // SelectStage gives back a task; Forget lets it run on without this call waiting for it.
    if (_gameManager) _gameManager->SelectStage(stageLv).Forget();
}

void StageListController::ToTitleScreen() {
    if (_gameManager) _gameManager->DisplayTitleFromStageList();
}
