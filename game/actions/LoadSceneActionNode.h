// Asks for the scene of that name to replace this one and completes at once;
// the load happens next frame, so the steps after it still run here.
#pragma once

#include <string>

#include "game/actions/ActionNode.h"

namespace Quillon::Dunmere {

class LoadSceneActionNode : public ActionNode {
public:
    static void Reflect(engine::TypeBuilder<LoadSceneActionNode>& t);

protected:
    void PlayAction() override;

private:
    std::string _sceneName;
};

}  // namespace Quillon::Dunmere
