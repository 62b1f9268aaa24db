// A screen for looking the game's backgrounds over: next and previous step
// through ten of them, each change under a black cover, with the number shown.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflect.h"
#include "engine/data/Template.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Quillon::Dunmere {

class UITempBackgroundTest : public engine::Component {
public:
    static constexpr int BackgroundCount = 10;

    void NextButton();
    void PreviousButton();

    int BackgroundIndex() const { return _backgroundIndex; }
    // The entry of the list that shows for `index`: never wrapped, a negative index
    // shows its mirror image (-1 shows 1).
    static int ShownEntry(int index);

    void Start() override;

    static void Reflect(engine::TypeBuilder<UITempBackgroundTest>& t);

private:
    void Step(int by);
    void Show(int entry);

    engine::Ref<engine::Text> _indexText;
    engine::Ref<engine::Template> _blackscreen;
    engine::Ref<engine::RectTransform> _blackscreenRoot;
    std::vector<engine::Ref<engine::GameObject>> _backgroundList;
    int _backgroundIndex = 0;
};

}  // namespace Quillon::Dunmere
