// The steps' visual aid: an arrow that follows the character and points the
// way its gravity pulls, out of view while there is no character.
#pragma once

#include "engine/core/Component.h"
#include "engine/data/Reflect.h"

namespace Quillon::Dunmere {

class TutorialGravityArrow : public engine::Component {
public:
    void Update() override;

    static void Reflect(engine::TypeBuilder<TutorialGravityArrow>& t);
};

}  // namespace Quillon::Dunmere
