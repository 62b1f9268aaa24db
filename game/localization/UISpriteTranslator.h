// Shows the current language's picture on a sprite renderer, for artwork
// with words drawn into it.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflect.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/data/SystemLanguage.h"

namespace Quillon::Dunmere {

class UISpriteTranslator : public engine::Component {
public:
    SystemLanguage CurrentLanguage() const { return _currentLanguage; }

    void Start() override;
    void RefreshSprite();

    static void Reflect(engine::TypeBuilder<UISpriteTranslator>& t);

private:
    std::string Reader() const;

    SystemLanguage _currentLanguage = SystemLanguage::English;
    engine::Ref<engine::SpriteRenderer> _spriteRenderer;
    std::vector<engine::Ref<engine::Sprite>> _spriteList;
};

}  // namespace Quillon::Dunmere
