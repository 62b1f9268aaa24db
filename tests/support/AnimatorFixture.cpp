/*
 * Builds animators from controller JSON written at test time and advances them in equal frames, so
 * tests can count frames. The probe's methods are registered by name for animation events to call,
 * and each call is kept with the frame number.
 */
#include "support/AnimatorFixture.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/data/Reflect.h"

namespace testing_support {

void AnimEventProbe::Note(const std::string& what) {
    calls.push_back(what + "@" + std::to_string(engine::Time::frameCount()));
}

void AnimEventProbe::Reflect(engine::TypeBuilder<AnimEventProbe>& t) {
    t.Operation("Mark", &AnimEventProbe::Mark);
    t.Operation("MarkWith", &AnimEventProbe::MarkWith);
    t.Operation("Hide", &AnimEventProbe::Hide);
    t.Operation("PlayOther", &AnimEventProbe::PlayOther);
}

ENGINE_REGISTER_COMPONENT(AnimEventProbe);

AnimatorFixture::AnimatorFixture() : content("anim"), rt({.contentRoot = content.Root()}) {
    engine::Debug::SetConsoleEcho(false);
    rt.CreateEmptyScene("T");
}

engine::Animator* AnimatorFixture::Make(const std::string& name, const std::string& json,
                                        const std::string& objectName) {
    // The controller has to be on disk before SetController names it by path.
    content.Write("animators/" + name + ".json", json);
    auto* animator = rt.CreateGameObject(objectName)->AddComponent<engine::Animator>();
    animator->SetController("animators/" + name + ".json");
    return animator;
}

int AnimatorFixture::FramesUntil(engine::Animator& a, const std::string& state, int maxFrames) {
    // Steps before it looks, so the result is at least 1 even when the animator is already in the
    // state.
    for (int i = 1; i <= maxFrames; ++i) {
        Step();
        if (a.GetCurrentAnimatorStateInfo(0).IsName(state)) return i;
    }
    return -1;
}

}  // namespace testing_support
