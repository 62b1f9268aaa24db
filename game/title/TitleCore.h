// The title scene's controller: stores the device profile the rest of the
// game reads (notched screen, haptics), keeps the first level open, picks the
// decoration for a finished or unfinished game, asks a first-time player for
// a language, and sends the player on to the tutorial or the main menu.
#pragma once

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflect.h"
#include "game/data/SystemLanguage.h"

namespace Quillon::Dunmere {

class TitleCore : public engine::Component {
public:
    // The subtitle shown for `language`; null for English, which has none.
    engine::GameObject* Subtitle(SystemLanguage language) const;

    void Awake() override;
    void Start() override;

    void PressStartButton();
    void LoadNextScene();
    void ActiveLanguageSettings();
    void SetLanguage(int value);

    static void Reflect(engine::TypeBuilder<TitleCore>& t);

private:
    // The stored layout profile and haptics flag of a device model string.
    struct DeviceProfile {
        const char* modelType;  // "iPhoneXLike" or "Others"
        bool tapticSupported;
    };
    static DeviceProfile ProfileOf(const std::string& deviceModel);

    void ActiveTree();
    void ActiveSubTitle();
    void CheckDevice();
    void SetTrigger(const engine::Ref<engine::Animator>& animator, const char* field,
                    const char* trigger);

    engine::Ref<engine::Animator> _mainAnimator;
    engine::Ref<engine::Animator> _languageSettingsAnimator;
    engine::Ref<engine::GameObject> _canvasLanguageSettings;
    engine::Ref<engine::GameObject> _subtitleCHT;
    engine::Ref<engine::GameObject> _subtitleCHS;
    engine::Ref<engine::GameObject> _subtitleJP;
    engine::Ref<engine::GameObject> _subtitleKo;
    std::vector<engine::Ref<engine::GameObject>> _tree;
};

}  // namespace Quillon::Dunmere
