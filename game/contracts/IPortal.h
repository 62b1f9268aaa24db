// A portal as the player's collision manager sees it: something on an object
// tagged "PortalCollider" that carries the player to its exit.
#pragma once

namespace Quillon::Dunmere {

class PlayerMoveController;

class IPortal {
public:
    virtual void UsePortal(PlayerMoveController& playerMoveController) = 0;

protected:
    virtual ~IPortal() = default;
};

}  // namespace Quillon::Dunmere
