/*
 * Feeds controller files to the reader and checks how faults are reported and what an animator
 * does when its controller cannot be used. Faulty files go through the runtime's content cache,
 * and each reported error carries the file, the place inside the JSON and a message. The same
 * faults are then looked for through the check of the whole content folder and through a live
 * animator's log. A last test loads a scene whose fields pick the controller and the clock, and
 * follows it to the state it should reach.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorControllerReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/data/ContentCache.h"
#include "support/AnimatorFixture.h"

using engine::ContentError;
using testing_support::AnimatorFixture;

namespace {

// For faulty controllers only: the helper below expects the load to give no controller, so a valid
// file would fail there.
class AnimatorControllerReaderTest : public AnimatorFixture {
protected:
    std::vector<ContentError> Load(const std::string& name, const std::string& json) {
        content.Write("animators/" + name + ".json", json);
        std::vector<ContentError> errors;
        // A non-fatal check, so the errors still go back to the caller when it fails.
        EXPECT_EQ(engine::AnimatorControllerReader::Load(engine::ContentCache::Of(rt),
                                                         "animators/" + name + ".json", errors),
                  nullptr);
        return errors;
    }
};

// The label is also the file's name, so it has to be unique and fit for a path. The path is a JSON
// pointer to the faulty spot, empty when the document as a whole is at fault, and message is only
// a part of the expected text.
struct Case {
    const char* label;
    std::string json;
    const char* path;
    const char* message;
};

// Each case starts from a small controller and spoils one thing in it, so that the first error
// reported is the one meant.
std::vector<Case> Cases() {
    // Ends in a comma because it is pasted directly in front of the "layers" key.
    const std::string trigger =
        R"("parameters": [{"name": "Go", "type": "Trigger"}, {"name": "N", "type": "Int"}], )";
    // Puts the fragment in as the only transition of A, the first state of the first layer. That
    // is why the expected paths start with /layers/0/states/0/transitions/0. B is there as a valid
    // target.
    auto oneTransition = [&](const std::string& transition) {
        return "{" + trigger + R"("layers": [{"states": [{"name": "A", "transitions": [)" +
               transition + R"(]}, {"name": "B"}]}]})";
    };
    // State A plays the clip, so the file also has a valid use of it, and faults in the fragment
    // are found below /clips/In.
    auto oneClip = [&](const std::string& clip) {
        return R"({"clips": {"In": )" + clip +
               R"(}, "layers": [{"states": [{"name": "A", "clip": "In"}]}]})";
    };
    const std::string t = "/layers/0/states/0/transitions/0";
    // A fault in a value points at that value, while a missing key points at the object that lacks
    // it: IntWithoutThreshold ends at conditions/0. EventPastTheEnd has an event at 0.7 s in a
    // clip of 0.5 s, and is reported at the clip's length, not at the event.
    return {
        {"Malformed", "{\"layers\": [", "", "malformed JSON"},
        {"NoLayers", "{}", "", "missing \"layers\""},
        {"NoStates", R"({"layers": [{"name": "Base"}]})", "/layers/0", "at least one state"},
        {"UnknownTarget",
         oneTransition(R"({"to": "Nowhere", "conditions": [{"parameter": "Go"}]})"),
         "/layers/0/states/0/transitions/0/to", "no state 'Nowhere' in this layer"},
        {"UnknownParameter",
         oneTransition(R"({"to": "B", "conditions": [{"parameter": "Ghost"}]})"),
         "/layers/0/states/0/transitions/0/conditions/0/parameter", "no parameter 'Ghost'"},
        {"TriggerCompared",
         oneTransition(R"({"to": "B", "conditions": [{"parameter": "Go", "mode": "Greater"}]})"),
         "/layers/0/states/0/transitions/0/conditions/0/mode", "a trigger condition takes mode If"},
        {"IntWithoutThreshold",
         oneTransition(R"({"to": "B", "conditions": [{"parameter": "N", "mode": "Less"}]})"),
         "/layers/0/states/0/transitions/0/conditions/0", "missing \"threshold\""},
        {"FiresEveryFrame", oneTransition(R"({"to": "B"})"), "/layers/0/states/0/transitions/0",
         "needs conditions or an exit time"},
        {"NegativeDuration", oneTransition(R"({"to": "B", "hasExitTime": true, "duration": -1})"),
         "/layers/0/states/0/transitions/0/duration", "duration of 0 seconds or more"},
        {"UnknownKey", R"({"layers": [{"states": [{"name": "A", "colour": 1}]}]})",
         "/layers/0/states/0/colour", "unknown key 'colour'"},
        {"DuplicateState", R"({"layers": [{"states": [{"name": "A"}, {"name": "A"}]}]})",
         "/layers/0/states/1/name", "duplicate state 'A'"},
        {"MissingClip", R"({"layers": [{"states": [{"name": "A", "clip": "Gone"}]}]})",
         "/layers/0/states/0/clip", "no clip 'Gone'"},
        {"UnknownProperty",
         oneClip(
             R"({"curves": [{"type": "Transform", "property": "localPosition.w", "keys": [[0, 1]]}]})"),
         "/clips/In/curves/0/property", "unknown property 'localPosition.w' of Transform"},
        {"UnanimatableType",
         oneClip(R"({"curves": [{"type": "Animator", "property": "speed", "keys": [[0, 1]]}]})"),
         "/clips/In/curves/0/property", "'Animator' has no animatable properties"},
        {"UnknownFunction", oneClip(R"({"events": [{"time": 0, "function": "Frobnicate"}]})"),
         "/clips/In/events/0/function", "no component type has an operation 'Frobnicate'"},
        {"EventPastTheEnd",
         oneClip(R"({"length": 0.5, "events": [{"time": 0.7, "function": "Mark"}]})"),
         "/clips/In/length", "lies past the clip's end"},
        {"BadDefaultState", R"({"layers": [{"defaultState": "Z", "states": [{"name": "A"}]}]})",
         "/layers/0/defaultState", "no state 'Z'"},
    };
}

TEST_F(AnimatorControllerReaderTest, EachFaultNamesTheFileThePathAndWhatWasExpected) {
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.label);
        std::vector<ContentError> errors = Load(c.label, c.json);
        // Fatal, since errors[0] is read next; a case without errors therefore ends the test and
        // the later cases do not run.
        ASSERT_FALSE(errors.empty());
        EXPECT_EQ(errors[0].file, std::string("animators/") + c.label + ".json");
        // The path must match exactly, but the message only has to contain the given words, so its
        // wording round them may change.
        EXPECT_EQ(errors[0].path, c.path);
        EXPECT_NE(errors[0].message.find(c.message), std::string::npos) << errors[0].ToString();
    }
}

TEST_F(AnimatorControllerReaderTest, ContentCheckCoversAnimatorFolder) {
    content.Write("animators/Good.json", R"({"layers": [{"states": [{"name": "A"}]}]})");
    // The faulty file lies in a subfolder, so the check has to descend below animators/ to find
    // it.
    content.Write("animators/menus/Bad.json",
                  R"({"layers": [{"states": [{"name": "A", "clip": "Gone"}]}]})");
    std::vector<ContentError> errors = engine::ContentCache::Of(rt).ValidateAll();
    int animatorErrors = 0;
    // Errors from other content folders are passed over; rfind with position 0 matches only at the
    // start of the name.
    for (const ContentError& e : errors)
        if (e.file.rfind("animators/", 0) == 0) {
            ++animatorErrors;
            EXPECT_EQ(e.file, "animators/menus/Bad.json");
        }
    EXPECT_EQ(animatorErrors, 1);
}

TEST_F(AnimatorControllerReaderTest, AnimatorWithABrokenControllerLogsAndStaysInert) {
    // Two ways to fail: a file that exists but has no layers, and one that is never written.
    for (const char* path : {"animators/Broken.json", "animators/Missing.json"}) {
        SCOPED_TRACE(path);
        content.Write("animators/Broken.json", R"({"layers": []})");
        // Cleared for each path, so that messages from the first round cannot satisfy the checks
        // of the second.
        log.Clear();
        auto* a = rt.CreateGameObject("Menu")->AddComponent<engine::Animator>();
        a->SetController(path);
        EXPECT_TRUE(log.Contains(std::string("Animator on 'Menu': controller '") + path +
                                 "' did not load"));
        EXPECT_GE(log.ErrorCount(), 2) << "the content error itself is logged too";
        // Game code may go on using the animator after the failed load, so triggers, state queries
        // and frames must pass without a controller.
        a->SetTrigger("ReturnButton");
        EXPECT_FALSE(a->GetCurrentAnimatorStateInfo(0).IsName("PauseMenu_Standby"));
        Step(3);
    }
}

}  // namespace

namespace {

TEST_F(AnimatorControllerReaderTest, SceneFieldsNameTheControllerAndTheClock) {
    content.Write("animators/Blink.json", R"({
      "parameters": [{"name": "Go", "type": "Trigger"}],
      "clips": {"Wait": {"length": 0.255}},
      "layers": [{"states": [
        {"name": "Wait", "clip": "Wait", "transitions": [{"to": "Done", "hasExitTime": true}]},
        {"name": "Done"}]}]})");
    // The scene names the controller by its path, so both files are written before the scene is
    // loaded.
    content.Write("scenes/S.json", R"({"objects": [{"name": "Menu", "components": [
        {"type": "Animator", "_controller": "animators/Blink.json", "_updateMode": "UnscaledTime"}]}]})");
    ASSERT_TRUE(rt.LoadSceneNow("S"));
    auto* a = rt.activeScene().Find("Menu")->GetComponent<engine::Animator>();
    ASSERT_NE(a->controller(), nullptr);
    EXPECT_EQ(a->updateMode(), engine::Animator::UpdateMode::UnscaledTime);
    // With the scale at 0, only the unscaled clock chosen in the scene can bring the animator to
    // Done.
    engine::Time::SetTimeScale(0);
    // 0.255 s is 15.3 frames, so the clip's end is passed on frame 16 and the exit is taken on the
    // next one, 17.
    EXPECT_EQ(FramesUntil(*a, "Done"), 17);
}

}  // namespace
