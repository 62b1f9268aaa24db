// The buttons that open replays: Watch (the attempt just finished), Watch best
// (a level's stored best run) and Export (the attempt just finished, as a file in
// the data folder, whose path the button's note then shows).
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflect.h"
#include "engine/ui/Text.h"

namespace Quillon::Dunmere {

class UIReplayButton : public engine::Component {
public:
    void WatchLastAttempt();
    void WatchBest();
    void ExportLastAttempt();
    // The level whose best run Watch best opens.
    void SetLevel(const std::string& scene) { _level = scene; }

    static void Reflect(engine::TypeBuilder<UIReplayButton>& t);

private:
    std::string _level;
    engine::Ref<engine::Text> _note;  // where an export went, or why none was made
};

}  // namespace Quillon::Dunmere
