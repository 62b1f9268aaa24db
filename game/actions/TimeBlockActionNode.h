// A wait: completes after its time in scaled seconds, so it stands still
// while the game clock is stopped.
#pragma once

#include "game/actions/ActionNode.h"

namespace Quillon::Dunmere {

class TimeBlockActionNode : public ActionNode {
public:
    static void Reflect(engine::TypeBuilder<TimeBlockActionNode>& t);

protected:
    void PlayAction() override;

private:
    void NextAction();

    float _time = 0;
};

}  // namespace Quillon::Dunmere
