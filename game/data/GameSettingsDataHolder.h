// The shared settings asset; its Language, JumpArc and Ghost read and write the
// stored "SystemLanguage", "JumpArc" and "Ghost" preferences and keep no value of their own.
#pragma once

#include <optional>

#include "engine/data/DataAsset.h"
#include "engine/data/Reflect.h"
#include "game/data/SystemLanguage.h"

namespace Quillon::Dunmere {

class GameSettingsDataHolder : public engine::DataAsset {
public:
    // The stored value as it is: values outside 0 to 4 are passed on unchanged.
    SystemLanguage Language() const;
    void SetLanguage(SystemLanguage language);

    // The jump arc assist, off until the player turns it on. A stored value that is
    // neither 0 nor 1 (a damaged store) reads as off, with one error line per value.
    bool JumpArc() const;
    void SetJumpArc(bool on);

    // The ghost of a level's best run in play: off until a first completion, then on
    // until the player turns it off. A damaged stored value reads as that default.
    bool Ghost() const;
    void SetGhost(bool on);

    static void Reflect(engine::TypeBuilder<GameSettingsDataHolder>& t);

private:
    // The damaged value last reported, so a player spawned at every retry does not
    // repeat the same line.
    mutable std::optional<int> _reportedJumpArc;
    mutable std::optional<int> _reportedGhost;
};

}  // namespace Quillon::Dunmere
