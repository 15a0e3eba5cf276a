/*
 * Keeps the current room's objects in line with the saved choices. Update runs LoadRoom, which
 * passes each item with a saved choice to SelectItemRoom, and only then copies the saved room
 * index, so a room change is applied one frame later. SelectItemRoom also stores the variant it
 * shows, which is how a click in the picker becomes the saved choice.
 */
#include "room/RoomController.h"

#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/render/SpriteRenderer.h"
#include "room/DataRoom.h"
#include "room/SaveRoom.h"
#include "room/UIRoomController.h"

#include <string>

Ref<RoomController> RoomController::instance;

void RoomController::Reflect(Fields& f) {
    f("dataRoom", dataRoom);
    f("uiRoom", uiRoom);
}

void RoomController::Awake() {
    instance = this;
}

void RoomController::Start() {
    LoadRoom();
}

void RoomController::Update() {
    LoadRoom();
    idRoomSelecter = SaveRoom::IdRoomSelecter();
    // The grey reset above runs after the physics steps that pulse the highlight; put the pulse back
    // so the item whose picker is open can be seen pulsing.
    if (UIRoomController* ui = uiRoom.Get(); ui && ui->isVfx) ui->VfxSelecter(ui->idItem);
}

void RoomController::LoadRoom() {
    Room* room = dataRoom ? dataRoom->FindRoom(idRoomSelecter) : nullptr;
    if (!room) return;
    for (int id = 0; id < static_cast<int>(room->AllItemRoom.size()); ++id) {
        // Without a stored choice GetTypeItemRoomCurrent reads 0, so going on would show variant 0
        // as if it had been chosen and hide the marker.
        if (!SaveRoom::CheckExistItem(idRoomSelecter, id)) continue;
        int idType = SaveRoom::GetTypeItemRoomCurrent(idRoomSelecter, id);
        auto key = std::make_pair(idRoomSelecter, id);
        // The room is part of the key, so coming back to a room logs nothing unless the item's
        // variant has changed since.
        if (auto logged = _logged.find(key); logged == _logged.end() || logged->second != idType) {
            Log::Info("item: " + std::to_string(idType));
            _logged[key] = idType;
        }
        SelectItemRoom(id, idType);
        if (GameObject* marker = room->AllItemRoom[id].CanvasSelect.Get()) marker->SetActive(false);
    }
}

void RoomController::SelectItemRoom(int id, int idType) {
    ItemRoom* item = dataRoom ? dataRoom->FindItem(idRoomSelecter, id) : nullptr;
    if (!item) return;
    // With idType 1 of three variants, objects 0 and 2 go off and 1 comes on. An idType outside
    // the list matches none: all the objects are hidden and nothing is saved.
    for (int i = 0; i < static_cast<int>(item->typeItems.size()); ++i) {
        TypeItem& variant = item->typeItems[i];
        if (SpriteRenderer* sprite = variant.material.Get()) sprite->SetColor(ResetColor);
        GameObject* object = variant.obj.Get();
        if (object) object->SetActive(i == idType);
        // Written every frame for every chosen item: only a change goes to save.db.
        if (i == idType && (!SaveRoom::CheckExistItem(idRoomSelecter, id) ||
                            SaveRoom::GetTypeItemRoomCurrent(idRoomSelecter, id) != idType))
            SaveRoom::SetTypeItemRoomCurrent(idRoomSelecter, id, idType);
    }
}

bool RoomController::ShowUISelectItemRoom(int id) {
    ItemRoom* item = dataRoom ? dataRoom->FindItem(idRoomSelecter, id) : nullptr;
    // Both checks come before any write, so a false return leaves the saved item and the marker as
    // they were.
    if (!item || !uiRoom) return false;
    SaveRoom::SetIdTypeSelecter(id);
    uiRoom->ShowListItemType(id, *item, item->CanvasSelect.Get());
    if (GameObject* marker = item->CanvasSelect.Get()) marker->SetActive(false);
    return true;
}
