#include "game/ui/common/UIButtonOpenURL.h"

#include "engine/services/LinkOpener.h"

namespace Quillon::Dunmere {

void UIButtonOpenURL::OpenURL() {
    // The opener refuses other schemes and reports what went wrong itself.
    engine::LinkOpener::Open(_link);
}

void UIButtonOpenURL::Reflect(engine::TypeBuilder<UIButtonOpenURL>& t) {
    t.Field("_link", &UIButtonOpenURL::_link);
    t.Operation("OpenURL", &UIButtonOpenURL::OpenURL);
}

ENGINE_REGISTER_COMPONENT(UIButtonOpenURL);

}  // namespace Quillon::Dunmere
