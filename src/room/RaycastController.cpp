#include "room/RaycastController.h"

#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/ui/UiSystem.h"
#include "room/PoolingObject.h"
#include "room/RoomController.h"
#include "room/SaveRoom.h"

Ref<RaycastController> RaycastController::intset;

void RaycastController::Reflect(Fields& f) {
    f("cameraTransform", cameraTransform);
    f("camera", camera);
    f("roomController", roomController);
    f("typeSelecters", typeSelecters);
    f("isCheck", isCheck);
}

void RaycastController::Start() {
    intset = this;
    PoolingObject::Flush();
}

void RaycastController::FixedUpdate() {
    Input* input = Input::Current();
    PhysicsWorld* physics = PhysicsWorld::Current();
    if (!isCheck || !input || !physics || !camera || !input->GetMouseButton(0)) return;
    // A touch that began on a widget (a button of the room screen, an ad) is not a touch on the room.
    if (!UiSystem::WorldOwnsPointer()) return;
    Vec2 pointer = input->MousePosition();
    if (PointerOnWidget(pointer)) return;

    Ray3 ray = camera->ScreenPointToRay(pointer);
    std::vector<PickHit> hits = physics->PickAll(ray.origin, ray.direction);
    if (hits.empty()) return;
    hit = hits.front();
    SaveRoom::SetIdTypeSelecter(ItemForTag(*hit->object));
    RoomController* room = roomController.Get();
    // A saved item the current room does not have opens nothing, and touches stay accepted.
    if (room && room->ShowUISelectItemRoom(SaveRoom::IdTypeSelecter())) isCheck = false;
}

int RaycastController::ItemForTag(const GameObject& object) const {
    int id = SaveRoom::IdTypeSelecter();
    for (const TypeSelecter& selecter : typeSelecters)
        if (object.CompareTag(selecter.tagSelecter)) id = selecter.id;
    return id;
}

bool RaycastController::PointerOnWidget(Vec2 point) const {
    return !UiSystem::HitTestAll(point).empty();
}
