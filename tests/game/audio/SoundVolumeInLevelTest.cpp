// The shipped first level with volumes stored below full: what the player
// hears of the music and of every sound follows the stored percents.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/data/ContentCache.h"
#include "engine/data/Template.h"
#include "engine/input/PlatformEvents.h"
#include "engine/platform/Presentation.h"
#include "engine/storage/PlayerPrefs.h"
#include "support/ScopedPrefs.h"
#include "support/UiScene.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;
// The constructor stores 40 and 60 percent; these constants are the same two settings as
// fractions, 40 / 100 = 0.4 and 60 / 100 = 0.6, so a stored percent and its constant must change
// together.
constexpr float kSound = 0.4f;
constexpr float kMusic = 0.6f;

class SoundVolumeInLevelTest : public ::testing::Test {
protected:
    // Members are built before this body runs, so the two percents go into the scoped preferences
    // and are in place before the level loads its music and sounds.
    SoundVolumeInLevelTest() {
        engine::Debug::SetConsoleEcho(false);
        engine::PlayerPrefs::SetInt("SoundVolume", 40);
        engine::PlayerPrefs::SetInt("MusicVolume", 60);
        engine::InstallPresentation(rt);
        EXPECT_TRUE(rt.LoadSceneNow("L01S01"));
    }

    // Rounds to the nearest whole frame: 3.3 s gives 198 frames and 0.05 s gives 3. Without the
    // added half, a quotient that lands just under a whole number would lose a frame.
    void Seconds(float seconds) { rt.RunFrames(static_cast<int>(seconds / kDt + 0.5f), kDt); }
    void Pointer(engine::PlatformEvent::Kind kind) {
        engine::PlatformEvents::Push({kind, {540, 800}, 0, ""});
    }
    // A missing object gives null instead of a dereference, so a test can stop at its own
    // ASSERT_NE and say which sound was not there.
    engine::AudioSource* SourceOf(const std::string& object) {
        engine::GameObject* o = rt.activeScene().Find(object);
        return o ? o->GetComponentInChildren<engine::AudioSource>(true) : nullptr;
    }
    // The shipped templates that make a sound, by content path; music (a whole level's
    // template among them) fades toward the music volume instead.
    static std::vector<std::string> SoundTemplates() {
        const std::filesystem::path root = DUNMERE_CONTENT_DIR;
        std::vector<std::string> found;
        for (const auto& entry :
             std::filesystem::recursive_directory_iterator(root / "templates")) {
            if (entry.path().extension() != ".json") continue;
            std::ifstream in(entry.path());
            const std::string text(std::istreambuf_iterator<char>(in), {});
            // The file is searched as text, not parsed. The quotes are part of the search, so a
            // longer type name that merely contains AudioSource does not count.
            if (text.find("\"AudioSource\"") != std::string::npos &&
                text.find("\"AudioBackgroundMusic\"") == std::string::npos)
                found.push_back(std::filesystem::relative(entry.path(), root).generic_string());
        }
        return found;
    }

    testing_support::ScopedScreen screen{1080, 1920};
    testing_support::ScopedPrefs prefs;
    engine::LogCapture log;
    engine::Runtime rt{{.contentRoot = DUNMERE_CONTENT_DIR}};
};

TEST_F(SoundVolumeInLevelTest, TheMusicAndTheChargeAndJumpSoundsPlayAtTheStoredVolumes) {
    // These 198 frames give the music's fade time to reach its target; a volume read during the
    // fade would not yet equal 0.6.
    Seconds(3.3f);
    engine::AudioSource* music = SourceOf("Music");
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_FLOAT_EQ(music->volume(), kMusic);

    // A tap sets the player running; holding then charges the jump.
    Pointer(engine::PlatformEvent::Kind::PointerDown);
    Seconds(0.05f);
    Pointer(engine::PlatformEvent::Kind::PointerUp);
    // The tap lasted 3 frames; 45 more pass before the second press, which is then held for 36
    // frames.
    Seconds(0.75f);
    Pointer(engine::PlatformEvent::Kind::PointerDown);
    Seconds(0.6f);
    engine::AudioSource* charge = SourceOf("PlayerChargeSFX");
    ASSERT_NE(charge, nullptr) << "holding charges the jump";
    EXPECT_TRUE(charge->isPlaying());
    EXPECT_FLOAT_EQ(charge->volume(), kSound);

    Pointer(engine::PlatformEvent::Kind::PointerUp);
    Seconds(2 * kDt);
    engine::AudioSource* jump = SourceOf("PlayerJump");
    ASSERT_NE(jump, nullptr) << "releasing jumps";
    EXPECT_TRUE(jump->isPlaying());
    EXPECT_FLOAT_EQ(jump->volume(), kSound);
    EXPECT_EQ(log.ErrorCount(), 0);
}

TEST_F(SoundVolumeInLevelTest, EverySoundTheGameShipsPlaysAtTheStoredSoundVolume) {
    Seconds(kDt);
    const std::vector<std::string> templates = SoundTemplates();
    // Guards the loop below: if the folder scan found nothing, the loop would check nothing and
    // the test would still pass.
    ASSERT_GE(templates.size(), 9u);
    auto& cache = engine::ContentCache::Of(rt);
    for (const std::string& path : templates) {
        SCOPED_TRACE(path);
        std::vector<engine::ContentError> errors;
        engine::Template* sound = cache.LoadTemplate(path, errors);
        ASSERT_NE(sound, nullptr);
        engine::GameObject* copy = engine::Instantiate(*sound);
        // No time passes, so nothing fades or ends before it is measured.
        rt.Frame(0);
        // Checks each source in the copy, not just the first, and puts the name of a failing one
        // in the message.
        for (const engine::AudioSource* source :
             copy->GetComponentsInChildren<engine::AudioSource>(true))
            EXPECT_FLOAT_EQ(source->volume(), kSound) << source->name();
        // The copy goes before the next template is tried, so the sounds do not pile up in the
        // running level.
        engine::Destroy(copy);
    }
    EXPECT_EQ(log.ErrorCount(), 0);
}

}  // namespace
