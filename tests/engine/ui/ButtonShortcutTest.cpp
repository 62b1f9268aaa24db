// A key that presses a button: the named key presses it, the pad's east button
// counts as Escape, and a shortcut that cannot work says so once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/input/PlatformEvents.h"
#include "engine/ui/Button.h"
#include "engine/ui/ButtonShortcut.h"
#include "support/LogMatch.h"

using engine::PlatformEvent;
using engine::PlatformEvents;

namespace {

class ButtonShortcutTest : public ::testing::Test {
protected:
    engine::Runtime rt;
    engine::LogCapture log;
    engine::GameObject* object = nullptr;
    engine::ButtonShortcut* shortcut = nullptr;
    int presses = 0;

    void SetUp() override {
        rt.CreateEmptyScene("T");
        object = rt.CreateGameObject("Skip");
        object->AddComponent<engine::Button>()->OnClick.AddListener(nullptr, [this] { ++presses; });
        shortcut = object->AddComponent<engine::ButtonShortcut>();
    }
    void Tap(const std::string& key) {
        PlatformEvents::Push({PlatformEvent::Kind::KeyDown, {}, 0, key});
        PlatformEvents::Push({PlatformEvent::Kind::KeyUp, {}, 0, key});
        rt.Frame(1 / 60.f);
    }
};

TEST_F(ButtonShortcutTest, ItsKeyPressesTheButtonAndOtherKeysDoNot) {
    shortcut->SetKey("Tab");
    Tap("Space");
    Tap("Escape");
    EXPECT_EQ(presses, 0);
    Tap("Tab");
    EXPECT_EQ(presses, 1);
    shortcut->SetKey("Escape");
    Tap("GamepadEast");
    EXPECT_EQ(presses, 2) << "the pad's east button is the back key";
    object->GetComponent<engine::Button>()->SetInteractable(false);
    Tap("Escape");
    EXPECT_EQ(presses, 2) << "a button that takes no press stays unpressed";
    EXPECT_EQ(log.ErrorCount(), 0);
}

// A button placed from a template takes no component of its own, so the
// shortcut beside it names it; the button on the shortcut's object is then not pressed.
TEST_F(ButtonShortcutTest, AShortcutThatNamesAButtonPressesThatOne) {
    int named = 0;
    engine::GameObject* other = rt.CreateGameObject("Return");
    auto* button = other->AddComponent<engine::Button>();
    button->OnClick.AddListener(nullptr, [&] { ++named; });
    shortcut->SetButton(button);
    Tap("Space");
    Tap("GamepadEast");
    EXPECT_EQ(named, 1);
    EXPECT_EQ(presses, 0);
    EXPECT_EQ(log.ErrorCount(), 0);
}

TEST_F(ButtonShortcutTest, AnUnknownKeyOrAMissingButtonIsReportedOnce) {
    shortcut->SetKey("NoSuchKey");
    Tap("Tab");
    Tap("Tab");
    EXPECT_EQ(testing_support::ErrorsMentioning(log, "no key named 'NoSuchKey'"), 1);
    rt.CreateGameObject("Lone")->AddComponent<engine::ButtonShortcut>();
    Tap("Escape");
    Tap("Escape");
    EXPECT_EQ(testing_support::ErrorsMentioning(log, "ButtonShortcut on 'Lone': no Button"), 1);
}

}  // namespace
