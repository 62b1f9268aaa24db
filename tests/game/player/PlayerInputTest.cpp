/*
 * Checks how input reaches the player, first as hand-made frames given straight to the controller
 * in a world without an input manager, then through the manager's own publishing. The first test
 * walks tables that pair an input with the state expected one step later, covering taps, charges
 * and a dragged release. The second follows the flags from a press made before the player exists
 * to the destruction of the manager.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/contracts/IPlayerInputReceiver.h"
#include "game/contracts/IUIGameMenuManager.h"
#include "game/player/PlayerMoveController.h"
#include "support/LogMatch.h"
#include "support/PlayerWorld.h"

using Quillon::Dunmere::IPlayerInputReceiver;
using Quillon::Dunmere::PlayerInput;
using Quillon::Dunmere::PlayerMoveController;
using testing_support::PlayerWorld;
using States = PlayerMoveController::States;

namespace {

constexpr PlayerInput kNone{};
// The first frame of a press counts as held too. Flags not named in these constants stay false, so
// a release is no longer held.
constexpr PlayerInput kPress{.held = true, .pressed = true};
constexpr PlayerInput kHold{.held = true};
constexpr PlayerInput kDragHold{.held = true, .drag = true};
constexpr PlayerInput kRelease{.released = true};
constexpr PlayerInput kDragRelease{.released = true, .drag = true};

struct Frame {
    PlayerInput input;
    States after;
};

struct Case {
    std::string name;
    std::vector<Frame> frames;
    int flagMenus;
};

}  // namespace

// The states take the frame's input from their controller alone: a player in a scene
// with no input manager at all is driven frame by frame by a hand-made sequence.
TEST(PlayerInput, HandMadeInputDrivesTheStatesWithoutAnInputManager) {
    // What a release does depends on the state: from Idle it starts the run, from Charge it jumps,
    // and from Charge with drag set it returns to Idle and opens one flag menu.
    const Case cases[] = {
        {"tap starts the run",
         {{kPress, States::Idle}, {kRelease, States::Move}, {kNone, States::Move}},
         0},
        {"charge then release jumps",
         {{kPress, States::Idle},
          {kRelease, States::Move},
          {kNone, States::Move},
          {kPress, States::Charge},
          {kHold, States::Charge},
          {kHold, States::Charge},
          {kRelease, States::Jump},
          {kNone, States::Jump}},
         0},
        {"drag release cancels the charge into the flag menu",
         {{kPress, States::Idle},
          {kRelease, States::Move},
          {kPress, States::Charge},
          {kDragHold, States::Charge},
          {kDragRelease, States::Idle},
          {kNone, States::Idle}},
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerWorld w(PlayerWorld::Source::None);
        w.Box("Floor", {0, -1}, {19, 1});
        auto* menus =
            w.Rt().CreateGameObject("Menus")->AddComponent<testing_support::FlagMenuProbe>();
        // Capturing starts before the player is made, because the missing manager is reported
        // while it is being set up.
        engine::LogCapture log;
        PlayerMoveController& p = w.IdlePlayer({-6, 0});
        EXPECT_EQ(testing_support::ErrorsMentioning(log, "no InputManager in the scene"), 1)
            << "the missing source is told";
        // A bound source could publish its own flags over the hand-made ones.
        EXPECT_FALSE(IPlayerInputReceiver::SourceBound());
        for (size_t i = 0; i < c.frames.size(); ++i) {
            // Each row is a complete input for one step, so a press or release pulse lasts exactly
            // that long.
            p.ReceiveInput(c.frames[i].input);
            w.Steps(1);
            EXPECT_EQ(p.CurrentState(), c.frames[i].after)
                << "frame " << i << ": " << PlayerMoveController::StateName(p.CurrentState());
        }
        EXPECT_EQ(menus->opened, c.flagMenus);
    }
}

// The input manager hands its flags over as they change, and a player made mid-press
// starts from what the manager holds then, as it did when it asked.
TEST(PlayerInput, InputManagerPublishesEachChangeAndALateBoundPlayerCatchesUp) {
    PlayerWorld w;
    w.Box("Floor", {0, -1}, {19, 1});
    w.Press();
    EXPECT_TRUE(IPlayerInputReceiver::SourceBound());
    PlayerMoveController& p = w.SpawnPlayer({-6, 0});
    EXPECT_EQ(p.Input(), w.Input().Snapshot());
    EXPECT_TRUE(p.Input().pressed);
    w.Steps(1);
    EXPECT_EQ(p.Input(), (PlayerInput{.held = true})) << "the press pulse ends with its frame";
    w.Release();
    EXPECT_EQ(p.Input(), (PlayerInput{.released = true})) << "handed over at the release itself";
    w.Steps(1);
    EXPECT_EQ(p.Input(), kNone);
    // Pressed again first, so a flag would stay stuck if the manager's end were not passed on.
    // After the step that follows, w.Input() must not be used any more.
    w.Press();
    engine::Destroy(&w.Input().gameObject());
    w.Steps(1);
    EXPECT_EQ(p.Input(), kNone) << "a manager gone leaves nobody pressing";
    EXPECT_FALSE(IPlayerInputReceiver::SourceBound());
}
