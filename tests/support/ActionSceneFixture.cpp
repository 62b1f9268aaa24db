/*
 * Gives action-node tests a throwaway project with two scenes and a runtime to play them in. The
 * constructor writes the project file and "Other"; Load writes "Actions" from the test's objects,
 * then creates the runtime on that folder. Load has to come before Object, Node or Seconds, since
 * rt is null until then.
 */
#include "support/ActionSceneFixture.h"

#include "engine/core/Time.h"

namespace testing_support {

void ManualActionNode::PlayAction() {
    ++plays;
    playedAt = engine::Time::time();
    // Counted and timed first, so whatever EndAction sets off already sees this play.
    if (finishOnPlay) EndAction();
}

void ManualActionNode::Reflect(engine::TypeBuilder<ManualActionNode>& t) {
    t.Base<ActionNode>();
    t.Field("finishOnPlay", &ManualActionNode::finishOnPlay);
    t.Operation("Finish", &ManualActionNode::Finish);
}

ENGINE_REGISTER_COMPONENT(ManualActionNode);

ActionSceneTest::ActionSceneTest() : content("action-nodes") {
    content.Write("project.json", R"({"scenes": ["Actions", "Other"], "tags": ["MainCamera"]})");
    WriteScene("Other", R"([{"name": "OtherMarker"}])");
}

void ActionSceneTest::WriteScene(const std::string& name, const std::string& objectsJson) {
    content.Write("scenes/" + name + ".json", R"({"objects": )" + objectsJson + "}");
}

void ActionSceneTest::Load(const std::string& objectsJson) {
    WriteScene("Actions", objectsJson);
    // On a repeated Load the new runtime is built before the old one is destroyed.
    rt = std::make_unique<engine::Runtime>(engine::RuntimeOptions{.contentRoot = content.Root()});
    ASSERT_TRUE(rt->LoadSceneNow("Actions"));
}

engine::GameObject* ActionSceneTest::Object(const std::string& name) const {
    return rt->activeScene().Find(name);
}

std::vector<std::string> ActionSceneTest::InfoLines() const {
    std::vector<std::string> lines;
    for (const engine::LogLine& line : log.lines())
        if (line.level == engine::LogLevel::Info) lines.push_back(line.text);
    return lines;
}

}  // namespace testing_support
