// The trigger, state and tag names that menu code and menu animator
// controllers share. Controllers are data, so a name spelled differently
// there breaks a menu silently: keep every name the code uses here.
#pragma once

namespace Quillon::Dunmere {

struct MenuAnimatorNames {
    // Set on a menu's animator by its buttons.
    struct Trigger {
        static constexpr const char* End = "End";
        static constexpr const char* LeftEnd = "LeftEnd";
        static constexpr const char* RightEnd = "RightEnd";
        static constexpr const char* LeftStart = "LeftStart";
        static constexpr const char* RightStart = "RightStart";
        static constexpr const char* DefaultStart = "DefaultStart";
        static constexpr const char* ReturnButton = "ReturnButton";
        static constexpr const char* StartButton = "StartButton";
        static constexpr const char* RetryButton = "RetryButton";
        static constexpr const char* QuitButton = "QuitButton";
        static constexpr const char* YesButton = "YesButton";
        static constexpr const char* NoButton = "NoButton";
        static constexpr const char* NextLevelButton = "NextLevelButton";
        static constexpr const char* TutorialButton = "TutorialButton";
        static constexpr const char* UnlockButton = "UnlockButton";
        static constexpr const char* CloseButton = "CloseButton";
        static constexpr const char* EndTrigger = "EndTrigger";
    };
    // Standby states of layer 0, compared by name; the back key acts only in them.
    struct State {
        static constexpr const char* MainMenuLevelMenuStandby = "MainMenu_LevelMenu_Standby";
        static constexpr const char* MainMenuPreviewMenuStandby = "MainMenu_PreviewMenu_Standby";
        static constexpr const char* PauseMenuStandby = "PauseMenu_Standby";
        static constexpr const char* PauseMenuRetryStandby = "PauseMenu_Retry_Standby";
        static constexpr const char* PauseMenuQuitStandby = "PauseMenu_Quit_Standby";
        static constexpr const char* CompletedMenuStandby = "CompletedMenu_Standby";
        static constexpr const char* FailedMenuStandby = "FailedMenu_Standby";
        static constexpr const char* SettingsMenuStandby = "SettingsMenu_Standby";
        // The capital B is how the web view's controller has always spelled it.
        static constexpr const char* WebViewStandBy = "WebView_StandBy";
        // The temporary and about panels rest here; the back key closes them as their
        // return buttons do.
        static constexpr const char* TempMenuStandby = "TempMenu_Standby";
        static constexpr const char* TempAboutMenuStandby = "TempAboutMenu_Standby";
    };
    // Tags of the flag menu's states.
    struct Tag {
        static constexpr const char* Standby = "Standby";
        static constexpr const char* End = "End";
    };
};

}  // namespace Quillon::Dunmere
