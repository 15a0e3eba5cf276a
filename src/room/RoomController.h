#pragma once
// Applies the saved choices to the objects of the current room: every frame each item with a saved
// choice shows exactly that variant and no marker. Picker entries reach it through `instance`.

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Ref.h"

#include <map>
#include <utility>

class DataRoom;
class UIRoomController;

class RoomController : public Component {
public:
    // The live room controller, or null.
    static Ref<RoomController> instance;

    // The light grey every variant sprite of a chosen item is reset to (231, 231, 231, 251).
    static constexpr Color ResetColor{231 / 255.f, 231 / 255.f, 231 / 255.f, 251 / 255.f};

    void Reflect(Fields& f) override;
    void Awake() override;
    void Start() override;
    void Update() override;

    // Shows the saved variant of every item of room `idRoomSelecter` that has a saved choice.
    void LoadRoom();
    // Item `id` of the current room shows variant `idType` (which becomes the saved choice); the other
    // variants are hidden.
    void SelectItemRoom(int id, int idType);
    // Opens the picker of item `id` of the current room. False (and nothing changes) when the room has no
    // such item.
    bool ShowUISelectItemRoom(int id);

    Ref<DataRoom> dataRoom;
    Ref<UIRoomController> uiRoom;
    // The room worked on: 0 in the first frame, then the saved current room.
    int idRoomSelecter = 0;

private:
    // The variant last applied per (room, item), so the "item: " line is logged when a choice is applied,
    // not in every frame.
    std::map<std::pair<int, int>, int> _logged;
};
