// Shared set-up for animator tests: a content folder to write controllers
// into, a runtime on it, and a probe component that animation events call.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "support/TestContent.h"

namespace testing_support {

// Notes each animation event with the frame it arrived in.
class AnimEventProbe : public engine::Component {
public:
    std::vector<std::string> calls;
    void Mark() { Note("Mark"); }
    void MarkWith(int value) { Note("MarkWith" + std::to_string(value)); }
    void PlayOther() {
        Note("PlayOther");
        GetComponent<engine::Animator>()->Play("Other");
    }
    void Hide() {
        Note("Hide");
        gameObject().SetActive(false);
    }
    static void Reflect(engine::TypeBuilder<AnimEventProbe>& t);

private:
    void Note(const std::string& what);
};

class AnimatorFixture : public ::testing::Test {
protected:
    AnimatorFixture();
    // Writes animators/NAME.json and gives an animator on a fresh object playing it.
    engine::Animator* Make(const std::string& name, const std::string& json,
                           const std::string& objectName = "Panel");
    // Frames run until layer 0 is in `state`; -1 when it never gets there.
    int FramesUntil(engine::Animator& a, const std::string& state, int maxFrames = 600);
    void Step(int frames = 1) { rt.RunFrames(frames, 1.0f / 60.0f); }

    TempContent content;
    engine::Runtime rt;
    engine::LogCapture log;
};

}  // namespace testing_support
