// The completed menu's account of the rank, shown with it: orbs taken of the
// level's total, lives left and their bonus, the score against the next
// rank's bar (or word that S is the top), and the best rank before this run.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflect.h"
#include "engine/ui/Text.h"
#include "game/level/LevelResult.h"
#include "game/localization/UITextTranslator.h"

namespace Quillon::Dunmere {

class UICompletedMenuResult : public engine::Component {
public:
    // Reads the level controller's account of the completion each time the menu opens.
    void OnEnable() override;
    // Numbers and rank letters only: they read the same in every language,
    // and the words around them are translated texts of their own.
    void Show(const LevelResult& result);

    static void Reflect(engine::TypeBuilder<UICompletedMenuResult>& t);

private:
    void Write(const engine::Ref<engine::Text>& text, const char* field,
               const std::string& shown) const;
    void ShowIf(const engine::Ref<engine::GameObject>& object, const char* field, bool shown) const;

    engine::Ref<engine::Text> _orbsText;
    engine::Ref<engine::Text> _livesText;
    engine::Ref<engine::Text> _scoreText;
    engine::Ref<engine::Text> _bestBeforeText;
    // Its words name {more}, {rank} and {bar}: the points missing, the next rank and its bar.
    engine::Ref<UITextTranslator> _nextRankNote;
    engine::Ref<engine::GameObject> _topRankNote;
    engine::Ref<engine::GameObject> _newBestNote;
};

}  // namespace Quillon::Dunmere
