// Asks for the active scene to be loaded afresh and completes at once; the
// reload happens next frame, so the steps after it still run here.
#pragma once

#include "game/actions/ActionNode.h"

namespace Quillon::Dunmere {

class ReloadSceneActionNode : public ActionNode {
public:
    static void Reflect(engine::TypeBuilder<ReloadSceneActionNode>& t);

protected:
    void PlayAction() override;
};

}  // namespace Quillon::Dunmere
