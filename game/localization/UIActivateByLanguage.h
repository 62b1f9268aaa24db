// Shows a group of objects only while one language is chosen, and hides it
// for every other, for layouts that only one language needs.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflect.h"
#include "game/data/SystemLanguage.h"

namespace Quillon::Dunmere {

class UIActivateByLanguage : public engine::Component {
public:
    SystemLanguage MatchedLanguage() const { return _matchedLanguage; }
    const std::vector<engine::Ref<engine::GameObject>>& ObjectList() const { return _objectList; }

    void Start() override;
    void CheckCurrentLanguage();

    static void Reflect(engine::TypeBuilder<UIActivateByLanguage>& t);

private:
    SystemLanguage _matchedLanguage = SystemLanguage::English;
    std::vector<engine::Ref<engine::GameObject>> _objectList;
};

}  // namespace Quillon::Dunmere
