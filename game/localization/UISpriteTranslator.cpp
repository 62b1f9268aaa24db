/*
 * Shows the sprite for the current language at Start and again on each RefreshSprite call, picking
 * it from _spriteList by the language's number.
 */
#include "game/localization/UISpriteTranslator.h"

#include "engine/core/Log.h"
#include "game/localization/Localization.h"

namespace Quillon::Dunmere {

void UISpriteTranslator::Start() {
    RefreshSprite();
}

void UISpriteTranslator::RefreshSprite() {
    if (!_spriteRenderer) {
        engine::Debug::LogError(Reader() + " has no _spriteRenderer to show the sprite on");
        return;
    }
    const SystemLanguage lang = Localization::Current(Reader());
    // Holds the language asked for, even when a short list makes the English sprite appear.
    _currentLanguage = lang;
    // Null means an empty list, and the renderer then keeps its present sprite. With two sprites
    // and language 3, entry 0 is shown.
    if (const auto* sprite = Localization::EntryFor(_spriteList, lang, Reader()))
        _spriteRenderer->SetSprite(sprite->Get());
}

std::string UISpriteTranslator::Reader() const {
    return "UISpriteTranslator on '" + name() + "'";
}

void UISpriteTranslator::Reflect(engine::TypeBuilder<UISpriteTranslator>& t) {
    t.Field("_spriteRenderer", &UISpriteTranslator::_spriteRenderer);
    t.Field("_spriteList", &UISpriteTranslator::_spriteList, SystemLanguageCount,
            "one per language");
    t.Operation("RefreshSprite", &UISpriteTranslator::RefreshSprite);
}

ENGINE_REGISTER_COMPONENT(UISpriteTranslator);

}  // namespace Quillon::Dunmere
