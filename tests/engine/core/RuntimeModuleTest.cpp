// Modules added while the runtime walks its modules (a pause that shows a menu
// whose animator wakes the animator system): the walk goes on safely, and the
// new modules are called from that walk on.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/RuntimeModule.h"
#include "support/CaseName.h"

namespace {

enum class Hook { PhysicsStep, PlatformInput, Animate, Render, EndFrame };

std::vector<std::pair<int, Hook>>& Calls() {
    static std::vector<std::pair<int, Hook>> calls;
    return calls;
}

// Enough of them that the runtime's list of modules must grow while it is walked.
constexpr int kJoiners = 16;

template <int N>
class Joiner : public engine::RuntimeModule {
public:
    void PhysicsStep(float) override { Calls().push_back({N, Hook::PhysicsStep}); }
    void PlatformInput() override { Calls().push_back({N, Hook::PlatformInput}); }
    void Animate(float, float) override { Calls().push_back({N, Hook::Animate}); }
    void Render() override { Calls().push_back({N, Hook::Render}); }
    void EndFrame() override { Calls().push_back({N, Hook::EndFrame}); }
};

template <int... N>
void AddJoiners(engine::Runtime& rt, std::integer_sequence<int, N...>) {
    (rt.GetOrAddModule<Joiner<N>>(), ...);
}

// Adds every joiner the first time `hook` comes round.
class Adder : public engine::RuntimeModule {
public:
    Hook hook = Hook::PlatformInput;
    engine::Runtime* runtime = nullptr;
    void PhysicsStep(float) override { Reached(Hook::PhysicsStep); }
    void PlatformInput() override { Reached(Hook::PlatformInput); }
    void Animate(float, float) override { Reached(Hook::Animate); }
    void Render() override { Reached(Hook::Render); }
    void EndFrame() override { Reached(Hook::EndFrame); }

private:
    void Reached(Hook now) {
        if (now != hook || _added) return;
        _added = true;
        AddJoiners(*runtime, std::make_integer_sequence<int, kJoiners>());
    }
    bool _added = false;
};

struct AddedIn {
    std::string name;
    Hook hook;
};

class ModuleAddedDuringAWalk : public ::testing::TestWithParam<AddedIn> {};

TEST_P(ModuleAddedDuringAWalk, JoinsTheWalkThatAddedIt) {
    engine::Runtime rt;
    rt.CreateEmptyScene("Modules");
    auto& adder = rt.GetOrAddModule<Adder>();
    adder.hook = GetParam().hook;
    adder.runtime = &rt;
    // A module after the adder, so the walk goes on past the point where the list grew.
    rt.GetOrAddModule<Joiner<kJoiners>>();
    Calls().clear();
    auto countOf = [](Hook hook) {
        int n = 0;
        for (const auto& call : Calls()) n += call.second == hook && call.first < kJoiners;
        return n;
    };
    rt.Frame(0.02f);  // one physics step, then every other hook
    EXPECT_EQ(countOf(GetParam().hook), kJoiners);
    rt.Frame(0.02f);
    EXPECT_EQ(countOf(GetParam().hook), 2 * kJoiners);
}

INSTANTIATE_TEST_SUITE_P(Hooks, ModuleAddedDuringAWalk,
                         ::testing::Values(AddedIn{"PhysicsStep", Hook::PhysicsStep},
                                           AddedIn{"PlatformInput", Hook::PlatformInput},
                                           AddedIn{"Animate", Hook::Animate},
                                           AddedIn{"Render", Hook::Render},
                                           AddedIn{"EndFrame", Hook::EndFrame}),
                         testing_support::CaseName());

}  // namespace
