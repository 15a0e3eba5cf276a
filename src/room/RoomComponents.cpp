/*
 * Ties each component class of the room scene to the string by which content names it. Content
 * depends on these strings, so renaming a class should leave its string unchanged.
 */
#include "room/RoomComponents.h"

#include "platform/ComponentRegistry.h"
#include "room/DataRoom.h"
#include "room/PoolingObject.h"
#include "room/RaycastController.h"
#include "room/RoomController.h"
#include "room/SelectItem.h"
#include "room/UIRoomController.h"

void RegisterRoomComponents() {
    ComponentRegistry::Register<DataRoom>("DataRoom");
    ComponentRegistry::Register<RoomController>("RoomController");
    ComponentRegistry::Register<UIRoomController>("UIRoomController");
    ComponentRegistry::Register<SelectItem>("SelectItem");
    ComponentRegistry::Register<RaycastController>("RaycastController");
    ComponentRegistry::Register<PoolingObject>("PoolingObject");
}
