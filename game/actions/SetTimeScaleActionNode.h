// Stands for a time-scale change in scripts but only completes: the game
// clock is stopped and restarted by TimeManager alone, whose guard against a
// second stop or restart a script must not get round.
#pragma once

#include "game/actions/ActionNode.h"

namespace Quillon::Dunmere {

class SetTimeScaleActionNode : public ActionNode {
public:
    static void Reflect(engine::TypeBuilder<SetTimeScaleActionNode>& t);

protected:
    void PlayAction() override;

private:
    float _timeScale = 1;
};

}  // namespace Quillon::Dunmere
