// Fires its event list from the scene, every call in order, and completes.
#pragma once

#include "engine/core/EventList.h"
#include "game/actions/ActionNode.h"

namespace Quillon::Dunmere {

class EventListActionNode : public ActionNode {
public:
    static void Reflect(engine::TypeBuilder<EventListActionNode>& t);

protected:
    void PlayAction() override;

private:
    engine::EventList _eventList;
};

}  // namespace Quillon::Dunmere
