// Asks for the scene after this one in build order and completes at once;
// the load happens next frame, so the steps after it still run here.
#pragma once

#include "game/actions/ActionNode.h"

namespace Quillon::Dunmere {

class LoadNextSceneActionNode : public ActionNode {
public:
    static void Reflect(engine::TypeBuilder<LoadNextSceneActionNode>& t);

protected:
    void PlayAction() override;
};

}  // namespace Quillon::Dunmere
