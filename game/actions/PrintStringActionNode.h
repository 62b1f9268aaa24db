// Writes its text to the developer log and completes at once.
#pragma once

#include <string>

#include "game/actions/ActionNode.h"

namespace Quillon::Dunmere {

class PrintStringActionNode : public ActionNode {
public:
    static void Reflect(engine::TypeBuilder<PrintStringActionNode>& t);

protected:
    void PlayAction() override;

private:
    std::string _text;
};

}  // namespace Quillon::Dunmere
