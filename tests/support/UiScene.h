// Small UI scenes built in code for the UI, input and render tests: a
// screen size held for the test, and canvases and rectangles made in one line.
#pragma once

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/services/Device.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"

namespace testing_support {

// Sets the screen size for one test and puts the previous one back.
class ScopedScreen {
public:
    ScopedScreen(int width, int height)
        : _width(engine::Screen::width()), _height(engine::Screen::height()) {
        engine::Screen::SetResolution(width, height);
    }
    ~ScopedScreen() { engine::Screen::SetResolution(_width, _height); }

private:
    int _width;
    int _height;
};

// A root canvas scaled against 1080x1920, matching `match` (0 width, 1 height).
inline engine::GameObject* MakeCanvas(engine::Runtime& rt, const std::string& name = "Canvas",
                                      float match = 0.0f, int sortingOrder = 0) {
    engine::GameObject* go = rt.CreateGameObject(name);
    go->AddComponent<engine::RectTransform>();
    go->AddComponent<engine::Canvas>()->SetSortingOrder(sortingOrder);
    auto* scaler = go->AddComponent<engine::CanvasScaler>();
    scaler->SetReferenceResolution({1080, 1920});
    scaler->SetMatchWidthOrHeight(match);
    return go;
}

inline engine::RectTransform* MakeRect(engine::Runtime& rt, engine::GameObject* parent,
                                       const std::string& name, engine::Vector2 anchorMin,
                                       engine::Vector2 anchorMax, engine::Vector2 pivot,
                                       engine::Vector2 position, engine::Vector2 sizeDelta) {
    engine::GameObject* go = rt.CreateGameObject(name, parent ? &parent->transform() : nullptr);
    auto* rect = go->AddComponent<engine::RectTransform>();
    rect->SetAnchorMin(anchorMin);
    rect->SetAnchorMax(anchorMax);
    rect->SetPivot(pivot);
    rect->SetAnchoredPosition(position);
    rect->SetSizeDelta(sizeDelta);
    return rect;
}

// The object at `path` ("Window/LanguageRow/LanguageName") below `root`, or null.
inline engine::GameObject* FindAtPath(engine::Transform& root, const std::string& path) {
    engine::Transform* t = &root;
    for (size_t from = 0; t && from <= path.size();) {
        const size_t to = std::min(path.find('/', from), path.size());
        t = t->Find(path.substr(from, to - from));
        from = to + 1;
    }
    return t ? &t->gameObject() : nullptr;
}

}  // namespace testing_support
