// A button that opens its link outside the game, in the system browser or
// mail program, through the engine's link opener (http, https and mailto).
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/data/Reflect.h"

namespace Quillon::Dunmere {

class UIButtonOpenURL : public engine::Component {
public:
    void OpenURL();

    static void Reflect(engine::TypeBuilder<UIButtonOpenURL>& t);

private:
    std::string _link;
};

}  // namespace Quillon::Dunmere
