// Lets scene animations fade the background music: animation events call
// these operations by name on the animator's object.
#pragma once

#include "engine/core/Component.h"
#include "engine/data/Reflect.h"

namespace Quillon::Dunmere {

class AnimatorMusicController : public engine::Component {
public:
    void FadeInBGM(float fadeTime);
    void FadeOutBGM(float fadeTime);

    static void Reflect(engine::TypeBuilder<AnimatorMusicController>& t);
};

}  // namespace Quillon::Dunmere
