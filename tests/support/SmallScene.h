// One small scene written for a test, with the files it needs beside it
// (animators, assets), loaded into a fresh runtime on in-memory preferences,
// so components bind their fields by name as they do in the game.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "support/ScopedPrefs.h"
#include "support/TestContent.h"

namespace testing_support {

class SmallScene {
public:
    // `scenes` is the build list; the scene loaded is always "S".
    explicit SmallScene(const std::string& name, const std::string& scenes = R"(["S"])")
        : content(name), rt({.contentRoot = content.Root()}) {
        engine::Debug::SetConsoleEcho(false);
        content.Write("project.json", R"({"scenes": )" + scenes + "}");
    }
    // Writes scene "S" holding `objects` (a JSON list body) and loads it.
    bool Load(const std::string& objects) {
        content.Write("scenes/S.json", R"({"objects": [)" + objects + "]}");
        errors.clear();
        bool loaded = rt.LoadSceneNow("S", &errors);
        for (const auto& e : errors) ADD_FAILURE() << e.ToString();
        return loaded;
    }
    engine::GameObject* Find(const std::string& name) { return rt.activeScene().Find(name); }
    template <class T>
    T* Get(const std::string& name) {
        engine::GameObject* o = Find(name);
        return o ? o->GetComponent<T>() : nullptr;
    }
    void Step(int frames = 1) { rt.RunFrames(frames, 1.0f / 60.0f); }

    ScopedPrefs prefs;
    TempContent content;
    engine::Runtime rt;
    engine::LogCapture log;
    std::vector<engine::ContentError> errors;
};

}  // namespace testing_support
