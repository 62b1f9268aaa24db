// Shared fixture for the action-node tests: a tiny content folder whose scene
// "Actions" is built from the test's objects, plus a node that completes when
// the test says so and remembers when it was played.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "game/actions/ActionNode.h"
#include "support/TestContent.h"

namespace testing_support {

class ManualActionNode : public Quillon::Dunmere::ActionNode {
public:
    int plays = 0;
    float playedAt = -1;
    bool finishOnPlay = false;

    void Finish() { EndAction(); }

    static void Reflect(engine::TypeBuilder<ManualActionNode>& t);

protected:
    void PlayAction() override;
};

class ActionSceneTest : public ::testing::Test {
protected:
    ActionSceneTest();

    // Builds scene "Actions" from a JSON list of objects and makes it active.
    void Load(const std::string& objectsJson);
    void WriteScene(const std::string& name, const std::string& objectsJson);
    engine::GameObject* Object(const std::string& name) const;
    template <class T>
    T* Node(const std::string& objectName) const {
        engine::GameObject* go = Object(objectName);
        return go ? go->GetComponent<T>() : nullptr;
    }
    // The information lines logged so far, in order.
    std::vector<std::string> InfoLines() const;
    void Seconds(float seconds) { rt->RunFrames(static_cast<int>(seconds * 60 + 0.5f)); }

    TempContent content;
    engine::LogCapture log;
    std::unique_ptr<engine::Runtime> rt;
};

}  // namespace testing_support
