// Writes the game's version, as the build sets it from the project, into a
// text, so the about panel never shows a number the build has moved past.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflect.h"
#include "engine/ui/Text.h"

namespace Quillon::Dunmere {

class UIVersionText : public engine::Component {
public:
    // "0.1.0", from the top CMakeLists.txt's project().
    static const char* GameVersion();

    void Start() override;

    static void Reflect(engine::TypeBuilder<UIVersionText>& t);

private:
    engine::Ref<engine::Text> _text;
    // Put before the number, e.g. "v".
    std::string _prefix;
};

}  // namespace Quillon::Dunmere
