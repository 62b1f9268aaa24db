/*
 * Checks how JSON content becomes live objects, and what is reported when it cannot. Small types
 * declared here are registered with the engine by name, and scene, template and asset texts
 * written to a temporary folder fill their reflected fields. Each test builds its own Runtime on
 * that folder, loads a scene and looks at the bound values, at Recorder's shared journal or at the
 * error lines. Later tests cover loads that are put off to the next frame, and lookup in resource
 * folders.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/EventList.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/data/ContentCache.h"
#include "engine/data/DataAsset.h"
#include "engine/data/Reflect.h"
#include "engine/data/Resources.h"
#include "engine/data/Template.h"
#include "engine/platform/Presentation.h"
#include "engine/render/Sprite.h"
#include "support/CaseName.h"
#include "support/Recorder.h"
#include "support/TestContent.h"

using engine::ContentError;
using engine::GameObject;
using engine::Runtime;
using testing_support::Recorder;
using testing_support::TempContent;

namespace {

// The values leave a gap, so an enum bound by its position in the list instead of its registered
// value would give 1 for Angry, not 3.
enum class Mood { Calm = 0, Angry = 3 };

// Spawn names the same template file that the scene's Probe does, which lets a test see whether
// the two references share one loaded template.
class ProbeAsset : public engine::DataAsset {
public:
    int Number = 0;
    engine::Ref<engine::Template> Spawn;
    static void Reflect(engine::TypeBuilder<ProbeAsset>& t) {
        t.Field("Number", &ProbeAsset::Number);
        t.Field("Spawn", &ProbeAsset::Spawn);
    }
};

// A plain struct used as a list element. Its reference has to be resolved by id just like one that
// sits directly on a component.
struct Entry {
    float At = 0;
    engine::Ref<Recorder> Who;
    static void Reflect(engine::TypeBuilder<Entry>& t) {
        t.Field("At", &Entry::At);
        t.Field("Who", &Entry::Who);
    }
};

// Has one field of each kind the loader is tested on: numbers, text, vector, colour, enum,
// references, curve, event list and lists. A new kind needs a field here, a line in Reflect and a
// value in kGoodScene.
class Probe : public engine::Component {
public:
    int _count = 0;
    float _speed = 0;
    std::string _label;
    engine::Vector2 _offset;
    engine::Color _tint;
    Mood _mood = Mood::Calm;
    engine::Ref<GameObject> _target;
    engine::Ref<Recorder> _recorder;
    engine::Ref<engine::Transform> _spot;
    engine::Ref<engine::Template> _template;
    engine::Ref<ProbeAsset> _asset;
    engine::AnimationCurve _curve;
    engine::EventList _onFire;
    std::vector<int> _numbers;
    std::vector<Entry> _entries;
    // The quoted names are the JSON keys. A key that is not listed here is refused as an unknown
    // field, so a member left out cannot be set from content.
    static void Reflect(engine::TypeBuilder<Probe>& t) {
        t.Field("_count", &Probe::_count);
        t.Field("_speed", &Probe::_speed);
        t.Field("_label", &Probe::_label);
        t.Field("_offset", &Probe::_offset);
        t.Field("_tint", &Probe::_tint);
        t.Field("_mood", &Probe::_mood);
        t.Field("_target", &Probe::_target);
        t.Field("_recorder", &Probe::_recorder);
        t.Field("_spot", &Probe::_spot);
        t.Field("_template", &Probe::_template);
        t.Field("_asset", &Probe::_asset);
        t.Field("_curve", &Probe::_curve);
        t.Field("_onFire", &Probe::_onFire);
        t.Field("_numbers", &Probe::_numbers);
        t.Field("_entries", &Probe::_entries);
    }
};

// The strings are the member names content may use, and their order is the order in which the
// error for an unknown member lists them.
ENGINE_REGISTER_ENUM(Mood, {{"Calm", 0}, {"Angry", 3}});
ENGINE_REGISTER_ASSET(ProbeAsset);
ENGINE_REGISTER_STRUCT(Entry);
ENGINE_REGISTER_COMPONENT(Probe);

// With one scene listed, 0 is the only valid build index. Tests also load scenes that are not
// listed, but by name.
const char* kProject = R"({"scenes": ["Good"], "tags": ["Player"], "layers": {"8": "Ground"}})";

// Objects are referred to by "id", not by "name". The Probe's values are picked to differ from the
// defaults in the class, so a field that was skipped shows up. "Kid" is inactive to check that the
// flag is read for children too.
const char* kGoodScene = R"({"objects": [
  {"name": "Spot", "id": "spot", "transform": {"position": [1, 2], "rotation": 90, "scale": 2}},
  {"name": "Rec", "id": "rec", "tag": "Player", "layer": "Ground",
   "components": [{"type": "Recorder", "label": "rec"}]},
  {"name": "Probe", "components": [{"type": "Probe",
     "_count": 3, "_speed": 1.5, "_label": "hi", "_offset": [1, -1], "_tint": "#FF000080",
     "_mood": "Angry", "_target": {"ref": "rec"}, "_recorder": {"ref": "rec"},
     "_spot": {"ref": "spot", "component": "Transform"},
     "_template": {"template": "templates/Thing.json"}, "_asset": {"asset": "assets/Probe.json"},
     "_curve": {"keys": [[0, 0], [1, 10]]},
     "_onFire": [{"target": {"ref": "rec"}, "component": "Recorder", "method": "PingWith", "arg": 7}],
     "_numbers": [1, 2, 3], "_entries": [{"At": 0.5, "Who": {"ref": "rec"}}]}],
   "children": [{"name": "Kid", "active": false}]}
]})";

// The child refers up to the template's root by id. Each copy must turn that into its own root,
// which the Instantiate test checks.
const char* kThing =
    R"({"name": "Thing", "id": "root", "components": [{"type": "Recorder", "label": "thing"}],
  "children": [{"name": "Part", "components": [{"type": "Probe", "_target": {"ref": "root"}}]}]})";

class ContentLoaderTest : public ::testing::Test {
protected:
    ContentLoaderTest() : content("content-loader") {
        // The fixture is built anew for each test, so a test may add or overwrite files without
        // affecting the others. The journal is shared by all of them and has to be emptied by
        // hand.
        content.Write("project.json", kProject);
        content.Write("scenes/Good.json", kGoodScene);
        content.Write("templates/Thing.json", kThing);
        content.Write(
            "assets/Probe.json",
            R"({"type": "ProbeAsset", "Number": 42, "Spawn": {"template": "templates/Thing.json"}})");
        Recorder::Journal().clear();
    }
    // Loads `text` as scene "Bad" and returns its error lines, one per line.
    std::string Errors(const std::string& text) {
        // Each call overwrites Bad.json and loads it in a Runtime of its own, so one test may call
        // this several times. It also expects the load to fail, so it does not suit content that
        // loads.
        content.Write("scenes/Bad.json", text);
        Runtime rt({.contentRoot = content.Root()});
        std::vector<ContentError> errors;
        // Holds the errors that the failing load logs on purpose.
        engine::LogCapture quiet;
        EXPECT_FALSE(rt.LoadSceneNow("Bad", &errors));
        std::string all;
        for (auto& e : errors) all += e.ToString() + "\n";
        return all;
    }
    TempContent content;
};

TEST_F(ContentLoaderTest, GoodSceneBindsEveryFieldKind) {
    Runtime rt({.contentRoot = content.Root()});
    ASSERT_TRUE(rt.LoadSceneNow("Good"));
    // GetComponent is called on the result of Find unchecked, so a missing "Probe" object would
    // crash here instead of failing the check below.
    auto* probe = rt.activeScene().Find("Probe")->GetComponent<Probe>();
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->_count, 3);
    EXPECT_FLOAT_EQ(probe->_speed, 1.5f);
    EXPECT_EQ(probe->_label, "hi");
    EXPECT_EQ(probe->_offset, engine::Vector2(1, -1));
    // The last two digits of "#FF000080" are the alpha: hex 80 is 128, so 128 / 255.
    EXPECT_NEAR(probe->_tint.a, 128 / 255.f, 1e-6);
    EXPECT_EQ(probe->_mood, Mood::Angry);
    EXPECT_EQ(probe->_target->name(), "Rec");
    EXPECT_EQ(probe->_recorder->label, "rec");
    EXPECT_NEAR(probe->_spot->position().y, 2, 1e-6);
    EXPECT_EQ(probe->_asset->Number, 42);
    EXPECT_EQ(probe->_asset->Spawn.Get(), probe->_template.Get()) << "one cached template";
    EXPECT_FLOAT_EQ(probe->_curve.Evaluate(1), 10);
    EXPECT_EQ(probe->_numbers, (std::vector<int>{1, 2, 3}));
    ASSERT_EQ(probe->_entries.size(), 1u);
    // Two references to one id, one direct and one inside a list element, must end at the same
    // component.
    EXPECT_EQ(probe->_entries[0].Who.Get(), probe->_recorder.Get());
    GameObject* rec = rt.activeScene().Find("Rec");
    EXPECT_EQ(rec->tag(), "Player");
    EXPECT_EQ(rec->layer(), 8);
    EXPECT_FALSE(rt.activeScene().Find("Kid")->activeSelf());
    EXPECT_EQ(rt.activeScene().buildIndex(), 0);

    // Loading the scene has already written lines to the journal; without this the comparison
    // below would see them too.
    Recorder::Journal().clear();
    probe->_onFire.Invoke();
    // "rec" is the Recorder's label and 7 the "arg" of the event entry.
    EXPECT_EQ(Recorder::Journal(), (std::vector<std::string>{"rec.Ping7"}));
}

TEST_F(ContentLoaderTest, CurvesReadTheirWrapModeAndRefuseAnUnknownOne) {
    content.Write("scenes/Wrapped.json", R"({"objects": [{"name": "Probe", "components": [
      {"type": "Probe", "_curve": {"keys": [[0, 0], [1, 10]], "wrap": "pingPong"}}]}]})");
    Runtime rt({.contentRoot = content.Root()});
    ASSERT_TRUE(rt.LoadSceneNow("Wrapped"));
    auto* probe = rt.activeScene().Find("Probe")->GetComponent<Probe>();
    EXPECT_EQ(probe->_curve.wrapMode(), engine::AnimationCurve::WrapMode::PingPong);
    // The keys span 0 to 1. Going back and forth, the curve reaches 10 at time 1 and is at 0 again
    // at time 2; a curve that held its last key would give 10.
    EXPECT_FLOAT_EQ(probe->_curve.Evaluate(2), 0) << "back at the first key after two spans";

    std::string errors = Errors(R"({"objects": [{"name": "Probe", "components": [
      {"type": "Probe", "_curve": {"keys": [[0, 0], [1, 10]], "wrap": "bounce"}}]}]})");
    EXPECT_NE(errors.find("wrap mode"), std::string::npos) << errors;
}

TEST_F(ContentLoaderTest, InstantiateCopiesATemplateWithItsInnerReferences) {
    Runtime rt({.contentRoot = content.Root()});
    ASSERT_TRUE(rt.LoadSceneNow("Good"));
    auto* probe = rt.activeScene().Find("Probe")->GetComponent<Probe>();
    // Two copies at different places, because with a single one a reference bound to the wrong
    // copy could not be told apart.
    GameObject* a = engine::Instantiate(*probe->_template, {5, 0, 0}, {0, 0, 45});
    GameObject* b = engine::Instantiate(*probe->_template, {-5, 0, 0});
    ASSERT_TRUE(a && b);
    EXPECT_NEAR(a->transform().position().x, 5, 1e-6);
    EXPECT_NEAR(a->transform().eulerAngles().z, 45, 1e-4);
    auto* partA = a->GetComponentInChildren<Probe>();
    auto* partB = b->GetComponentInChildren<Probe>();
    EXPECT_EQ(partA->_target.Get(), a) << "ids resolve inside each copy";
    EXPECT_EQ(partB->_target.Get(), b);
    // Probe writes nothing to the journal, so the last line comes from the Recorder on the second
    // copy's root.
    EXPECT_EQ(Recorder::Journal().back(), "thing.OnEnable");
}

TEST_F(ContentLoaderTest, ACopySpawnedAsAChildIsAwokenAndEnabled) {
    Runtime rt({.contentRoot = content.Root()});
    ASSERT_TRUE(rt.LoadSceneNow("Good"));
    auto* probe = rt.activeScene().Find("Probe")->GetComponent<Probe>();
    GameObject* parent = rt.CreateGameObject("Parent");
    // Emptied after the parent is made, so the OnEnable found below can only come from the copy
    // and not from the scene's loading.
    Recorder::Journal().clear();
    GameObject* copy = engine::Instantiate(*probe->_template, &parent->transform());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->transform().parent(), &parent->transform());
    EXPECT_TRUE(copy->GetComponentInChildren<Probe>()->isActiveAndEnabled());
    ASSERT_FALSE(Recorder::Journal().empty());
    EXPECT_EQ(Recorder::Journal().back(), "thing.OnEnable");
}

struct BadCase {
    const char* name;
    const char* scene;
    const char* expected;  // the error line must contain this
};

// Takes the files and the Errors helper from the fixture and adds the parameter, so each mistake
// is loaded beside the same good template and asset.
class ContentErrorTest : public ContentLoaderTest, public ::testing::WithParamInterface<BadCase> {};

TEST_P(ContentErrorTest, NamesFilePathAndWhatWasExpected) {
    std::string errors = Errors(GetParam().scene);
    EXPECT_NE(errors.find(GetParam().expected), std::string::npos) << errors;
    // Needed apart from the first check because the expected text may name another file: for
    // MissingTemplate it is templates/Gone.json, yet the scene that asked for it must be named as
    // well.
    EXPECT_NE(errors.find("scenes/Bad.json: /"), std::string::npos)
        << "the scene itself is named: " << errors;
}

// Paths count from 0 and go down to the exact value at fault: a dangling id is reported at
// "_target/ref", not at "_target". In BadEventMethod object 'a' holds only a Probe, so the missing
// operation is reported for the Recorder type and not for a component found on the object.
// EscapingPath is refused for its ".." alone; no such file is laid out.
INSTANTIATE_TEST_SUITE_P(
    AuthoringMistakes, ContentErrorTest,
    ::testing::Values(
        BadCase{"UnknownType", R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})",
                "/objects/0/components/0/type: unknown component type 'Nope'"},
        BadCase{"UnknownField",
                R"({"objects": [{"name": "A", "components": [{"type": "Probe", "_cuont": 1}]}]})",
                "/objects/0/components/0/_cuont: unknown field '_cuont' for Probe"},
        BadCase{
            "WrongKind",
            R"({"objects": [{"name": "A", "components": [{"type": "Probe", "_count": "three"}]}]})",
            "/objects/0/components/0/_count: expected an integer, found string \"three\""},
        BadCase{
            "DanglingId",
            R"({"objects": [{"name": "A", "components": [{"type": "Probe", "_target": {"ref": "ghost"}}]}]})",
            "/objects/0/components/0/_target/ref: dangling reference: no object with id 'ghost'"},
        BadCase{
            "WrongComponent",
            R"({"objects": [{"name": "A", "id": "a", "components": [{"type": "Probe", "_recorder": {"ref": "a"}}]}]})",
            "object 'a' has no Recorder"},
        BadCase{
            "MissingTemplate",
            R"({"objects": [{"name": "A", "components": [{"type": "Probe", "_template": {"template": "templates/Gone.json"}}]}]})",
            "templates/Gone.json: /: missing file"},
        BadCase{
            "UnknownEnumMember",
            R"({"objects": [{"name": "A", "components": [{"type": "Probe", "_mood": "Sad"}]}]})",
            "unknown Mood member \"Sad\" (one of: Calm, Angry)"},
        BadCase{"UnknownTag", R"({"objects": [{"name": "A", "tag": "Plyer"}]})",
                "/objects/0/tag: unknown tag 'Plyer'"},
        BadCase{
            "BadEventMethod",
            R"({"objects": [{"name": "A", "id": "a", "components": [{"type": "Probe", "_onFire": [{"target": {"ref": "a"}, "component": "Recorder", "method": "Pong"}]}]}]})",
            "Recorder has no operation 'Pong'"},
        BadCase{
            "EscapingPath",
            R"({"objects": [{"name": "A", "components": [{"type": "Probe", "_template": {"template": "../secret.json"}}]}]})",
            "not a path inside the content folder"},
        BadCase{"Malformed", R"({"objects": [{"name": "A",]})", "malformed JSON"}),
    testing_support::CaseName());

TEST_F(ContentLoaderTest, MissingSceneFileIsAnErrorAndTheOldSceneStays) {
    Runtime rt({.contentRoot = content.Root()});
    ASSERT_TRUE(rt.LoadSceneNow("Good"));
    engine::LogCapture log;
    std::vector<ContentError> errors;
    EXPECT_FALSE(rt.LoadSceneNow("Elsewhere", &errors));
    // Exactly one entry: the missing file must not draw further errors after it.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].ToString().find("scenes/Elsewhere.json: /: missing file"),
              std::string::npos);
    EXPECT_EQ(rt.activeScene().name(), "Good");
    EXPECT_GE(log.ErrorCount(), 1);
}

TEST_F(ContentLoaderTest, SceneLoadRequestedByIndexHappensNextFrameAndOutOfRangeIsAnError) {
    Runtime rt({.contentRoot = content.Root()});
    rt.CreateEmptyScene("Before");
    rt.RequestSceneLoad(0);
    // The request only notes the scene; the switch happens inside the next Frame.
    EXPECT_EQ(rt.activeScene().name(), "Before");
    rt.Frame(1 / 60.f);
    EXPECT_EQ(rt.activeScene().name(), "Good");
    engine::LogCapture log;
    // An index out of range is logged on the request itself, so no Frame is needed before the
    // check.
    rt.RequestSceneLoad(7);
    EXPECT_TRUE(log.Contains("Scene build index 7 is out of range (0 to 0)"));
}

struct FailedLoadCase {
    const char* name;
    // Null means that no file is written, which makes the load fail for a missing file.
    const char* broken;  // written as scenes/Broken.json
    bool byIndex;        // else by the name "Broken"
    // The text handed to the listener: the scene's name, or the index in words when the load was
    // asked for by index.
    const char* told;
};

class FailedSceneLoadTest : public ContentLoaderTest,
                            public ::testing::WithParamInterface<FailedLoadCase> {};

TEST_P(FailedSceneLoadTest, IsToldWhenTheLoadWasDueAndTheSceneStays) {
    const FailedLoadCase& c = GetParam();
    // Written before the Runtime is made. Broken.json is not in the project's scene list, so it is
    // reached by name.
    if (c.broken) content.Write("scenes/Broken.json", c.broken);
    Runtime rt({.contentRoot = content.Root()});
    ASSERT_TRUE(rt.LoadSceneNow("Good"));
    std::vector<std::string> told;
    engine::SceneManager::sceneLoadFailed().Add(
        [&told](const std::string& what) { told.push_back(what); });
    engine::LogCapture log;
    if (c.byIndex)
        engine::SceneManager::LoadScene(5);
    else
        engine::SceneManager::LoadScene("Broken");
    // This holds for a bad index too: its error is logged on the request, but listeners wait for
    // the frame in which the load was due.
    EXPECT_TRUE(told.empty()) << "nothing is known before the load is due";
    rt.Frame(1 / 60.f);
    EXPECT_EQ(told, std::vector<std::string>{c.told});
    EXPECT_EQ(rt.activeScene().name(), "Good");
    // A second frame shows that the failed request was dropped and is not tried again.
    rt.Frame(1 / 60.f);
    EXPECT_EQ(told.size(), 1u) << "told once";
    EXPECT_GE(log.ErrorCount(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Causes, FailedSceneLoadTest,
    ::testing::Values(FailedLoadCase{"MissingFile", nullptr, false, "Broken"},
                      FailedLoadCase{"MalformedFile", R"({"objects": [)", false, "Broken"},
                      FailedLoadCase{"IndexOutOfRange", nullptr, true, "build index 5"}),
    testing_support::CaseName());

// Only the latest request counts when the frame comes. The refused index 9 is forgotten, so its
// failure is never told to listeners, though it was logged.
TEST_F(ContentLoaderTest, ALaterRequestReplacesARefusedOne) {
    Runtime rt({.contentRoot = content.Root()});
    rt.CreateEmptyScene("Before");
    int told = 0;
    rt.SceneLoadFailed.Add([&told](const std::string&) { ++told; });
    engine::LogCapture quiet;
    rt.RequestSceneLoad(9);
    rt.RequestSceneLoad("Good");
    rt.Frame(1 / 60.f);
    EXPECT_EQ(rt.activeScene().name(), "Good");
    EXPECT_EQ(told, 0);
}

TEST_F(ContentLoaderTest, ResourceFoldersAfterTheContentOnesServeSpritesTheContentLacks) {
    // The images differ in width, 2 against 3, so the width alone tells which folder a sprite came
    // from.
    engine::PixelImage red{2, 2, std::vector<uint32_t>(4, 0xFF0000FFu)};
    engine::PixelImage blue{3, 1, std::vector<uint32_t>(3, 0xFFFF0000u)};
    std::string error;
    auto made = testing_support::FreshDir("resource-folder");
    std::filesystem::create_directories(made / "Image");
    std::filesystem::create_directories(std::filesystem::path(content.Root()) / "resources/Image");
    ASSERT_TRUE(engine::SavePng(red, (made / "Image/Only.png").string(), error)) << error;
    ASSERT_TRUE(engine::SavePng(blue, (made / "Image/Both.png").string(), error)) << error;
    // The same name in both places: red, 2 wide, in the content and blue, 3 wide, in the added
    // folder.
    ASSERT_TRUE(engine::SavePng(red, content.Root() + "/resources/Image/Both.png", error));
    Runtime rt({.contentRoot = content.Root()});
    engine::InstallPresentation(rt);
    engine::ContentCache::Of(rt).AddResourceFolder(made.string());
    // "Only" exists just in the added folder, so finding it shows that the search goes on past the
    // content's own resources.
    auto* only = engine::Resources::Load<engine::Sprite>("Image/Only");
    ASSERT_NE(only, nullptr);
    EXPECT_EQ(only->image().pixels, red.pixels) << "what was written is read back";
    auto* both = engine::Resources::Load<engine::Sprite>("Image/Both");
    ASSERT_NE(both, nullptr);
    EXPECT_EQ(both->image().width, 2) << "the content's own resource comes first";
}

TEST_F(ContentLoaderTest, ResourcesLoadFindsAssetsByTheirFixedPath) {
    content.Write("resources/Data/List.json", R"({"type": "ProbeAsset", "Number": 9})");
    Runtime rt({.contentRoot = content.Root()});
    // The path leaves out both the "resources" folder and the extension: "Data/List" finds
    // resources/Data/List.json.
    auto* asset = engine::Resources::Load<ProbeAsset>("Data/List");
    ASSERT_NE(asset, nullptr);
    EXPECT_EQ(asset->Number, 9);
    engine::LogCapture log;
    // A missing resource gives null and a log line, not an exception, so callers have to check the
    // pointer.
    EXPECT_EQ(engine::Resources::Load("Data/Missing"), nullptr);
    EXPECT_TRUE(log.Contains("Resources.Load: nothing at 'Data/Missing'"));
}

}  // namespace
