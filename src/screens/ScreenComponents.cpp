/*
 * Fills the ComponentRegistry with the screen component types, pairing each class with a string
 * equal to its name. Scene content refers to components by these strings, so the registration has
 * to run before such content is loaded. Controllers, views and the single-purpose components are
 * treated alike; how they are connected to each other is left to their own Reflect and Initialize
 * methods.
 */
#include "screens/ScreenComponents.h"

#include "platform/ComponentRegistry.h"
#include "screens/DebugUIController.h"
#include "screens/DebugUIView.h"
#include "screens/FadeUIController.h"
#include "screens/FadeUIView.h"
#include "screens/FailTextView.h"
#include "screens/FailUIController.h"
#include "screens/FailUIView.h"
#include "screens/InGameUIController.h"
#include "screens/InGameUIView.h"
#include "screens/ResultUIController.h"
#include "screens/ResultUIView.h"
#include "screens/SaveFailureNotice.h"
#include "screens/SettingsUIController.h"
#include "screens/SettingsUIView.h"
#include "screens/SplashImageView.h"
#include "screens/SpriteUIButton.h"
#include "screens/StageElement.h"
#include "screens/StageListController.h"
#include "screens/StageListView.h"
#include "screens/SuccessEffectView.h"
#include "screens/SuccessUIController.h"
#include "screens/TitleUIController.h"
#include "screens/TitleUIView.h"
#include "screens/UI2DManager.h"
#include "screens/UIControlManager.h"

// The compiler checks the type argument but not the string. Renaming a class therefore leaves its
// string as it was, and changing a string breaks the link to content that still uses the old one.
// Each name appears once in the list, and a new entry has to keep that so.
void RegisterScreenComponents() {
    ComponentRegistry::Register<UIControlManager>("UIControlManager");
    ComponentRegistry::Register<SettingsUIController>("SettingsUIController");
    ComponentRegistry::Register<SettingsUIView>("SettingsUIView");
    ComponentRegistry::Register<FadeUIController>("FadeUIController");
    ComponentRegistry::Register<FadeUIView>("FadeUIView");
    ComponentRegistry::Register<SplashImageView>("SplashImageView");
    ComponentRegistry::Register<UI2DManager>("UI2DManager");
    ComponentRegistry::Register<SaveFailureNotice>("SaveFailureNotice");
    ComponentRegistry::Register<TitleUIController>("TitleUIController");
    ComponentRegistry::Register<TitleUIView>("TitleUIView");
    ComponentRegistry::Register<StageListController>("StageListController");
    ComponentRegistry::Register<StageListView>("StageListView");
    ComponentRegistry::Register<StageElement>("StageElement");
    ComponentRegistry::Register<InGameUIController>("InGameUIController");
    ComponentRegistry::Register<InGameUIView>("InGameUIView");
    // The receiver of this button's presses has no entry of its own: IUIButtonPush is an abstract
    // interface, and its implementer is handed over in Initialize.
    ComponentRegistry::Register<SpriteUIButton>("SpriteUIButton");
    ComponentRegistry::Register<SuccessUIController>("SuccessUIController");
    ComponentRegistry::Register<SuccessEffectView>("SuccessEffectView");
    ComponentRegistry::Register<FailUIController>("FailUIController");
    ComponentRegistry::Register<FailUIView>("FailUIView");
    ComponentRegistry::Register<FailTextView>("FailTextView");
    ComponentRegistry::Register<ResultUIController>("ResultUIController");
    ComponentRegistry::Register<ResultUIView>("ResultUIView");
    ComponentRegistry::Register<DebugUIController>("DebugUIController");
    ComponentRegistry::Register<DebugUIView>("DebugUIView");
}
