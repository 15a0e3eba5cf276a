#pragma once
// Turns a touch on the room into an item: every physics step while the pointer is held and `isCheck` is
// true, a ray from the room camera through the pointer picks the nearest PickBox; its object's tag, looked
// up in `typeSelecters`, names the item (the item opened last when no tag matches) whose picker opens.
// Then touches are ignored (`isCheck` false) until the picker closes. Only a touch the world owns (see
// platform/ui/UiSystem.h: none that began on a widget) picks, and only while it is not over a widget.
// When it starts, the object pool is emptied: the picker clones of an earlier visit died with its scene.

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/physics/PhysicsWorld.h"
#include "room/TypeSelecter.h"

#include <optional>
#include <vector>

class Camera;
class RoomController;

class RaycastController : public Component {
public:
    // The live instance, or null.
    static Ref<RaycastController> intset;

    void Reflect(Fields& f) override;
    void Start() override;
    void FixedUpdate() override;

    Ref<GameObject> cameraTransform;
    Ref<Camera> camera;
    Ref<RoomController> roomController;
    std::vector<TypeSelecter> typeSelecters;
    // The last pick.
    std::optional<PickHit> hit;
    // Touches on items are accepted only while true.
    bool isCheck = true;

private:
    bool PointerOnWidget(Vec2 point) const;
    // The item the hit object's tag names, else the item opened last.
    int ItemForTag(const GameObject& object) const;
};
