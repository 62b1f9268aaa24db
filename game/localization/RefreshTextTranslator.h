// Signs a text of the main menu up for language changes: the menu calls the
// text on its object again each time the player picks another language.
#pragma once

#include "engine/core/Component.h"
#include "engine/data/Reflect.h"
#include "game/localization/IRefreshText.h"

namespace Quillon::Dunmere {

class RefreshTextTranslator : public engine::Component {
public:
    // The text it signed up, or null before its first activation or without one.
    IRefreshText* RegisteredText() const { return _text; }

    void Start() override;

    static void Reflect(engine::TypeBuilder<RefreshTextTranslator>& t);

private:
    IRefreshText* _text = nullptr;
};

}  // namespace Quillon::Dunmere
