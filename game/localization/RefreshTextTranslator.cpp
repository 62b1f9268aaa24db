#include "game/localization/RefreshTextTranslator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/localization/ILanguageChangeSource.h"

namespace Quillon::Dunmere {

void RefreshTextTranslator::Start() {
    engine::Component* owner = nullptr;
    for (const auto& c : gameObject().components()) {
        if (auto* text = dynamic_cast<IRefreshText*>(c.get())) {
            _text = text;
            owner = c.get();
            break;
        }
    }
    if (!_text) {
        engine::Debug::LogError("RefreshTextTranslator on '" + name() +
                                "' finds no text to refresh on its object");
        return;
    }
    // The main menu is the source; this layer knows it only by what it offers.
    ILanguageChangeSource* menu = ILanguageChangeSource::Current();
    if (!menu) {
        engine::Debug::LogError("RefreshTextTranslator on '" + name() +
                                "' finds no UIMainMenu in this scene to follow");
        return;
    }
    // Tied to the text, not to this component: once the text is gone it is not called.
    IRefreshText* text = _text;
    menu->LanguageChangedAction().Add(owner, [text] { text->RefreshText(); });
}

void RefreshTextTranslator::Reflect(engine::TypeBuilder<RefreshTextTranslator>&) {}

ENGINE_REGISTER_COMPONENT(RefreshTextTranslator);

}  // namespace Quillon::Dunmere
