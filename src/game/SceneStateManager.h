#pragma once
// Carries the one flag through which the main scene and the room scene talk. Only one is ever
// registered: a later one (a scene that brings its own) destroys its whole object when it is created.

#include "platform/Component.h"
#include "platform/Ref.h"

class SceneStateManager : public Component {
public:
    // The registered instance, or nullptr.
    static SceneStateManager* Instance();

    void Awake() override;

    // True while the room scene is shown: set by the room scene switch, cleared by the room's leave button.
    bool IsDispRoomScene = false;

private:
    static Ref<SceneStateManager> instance;
};
