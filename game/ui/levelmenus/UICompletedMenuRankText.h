// The picture of the rank earned, on the completed menu: chosen from the
// score, life bonus included, each time the menu shows it.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflect.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"

namespace Quillon::Dunmere {

class UICompletedMenuRankText : public engine::Component {
public:
    void OnEnable() override;

    static void Reflect(engine::TypeBuilder<UICompletedMenuRankText>& t);

private:
    engine::Ref<engine::Image> _textImage;
    // Indexed by rank: 1 = S ... 5 = D; 0 is unused.
    std::vector<engine::Ref<engine::Sprite>> _textSpriteList;
};

}  // namespace Quillon::Dunmere
