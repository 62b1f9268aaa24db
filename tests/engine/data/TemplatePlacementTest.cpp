/*
 * Tests objects that are placed from a template by a "place" entry and then changed by overrides,
 * added children and references. WriteFixture lays down a chain of templates, where Wrapped places
 * Panel and Panel places Part twice, along with a scene that uses them. TemplatePlacementTest
 * loads that scene before each test, and the tests walk the built objects with At and DialOf to
 * see whose value won and which copy a reference reached. PlacementErrorTest adds one faulty scene
 * to the same files and expects the same message from a load and from the content check.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/data/ContentCache.h"
#include "engine/data/Reflect.h"
#include "engine/data/Template.h"
#include "support/Recorder.h"
#include "support/TestContent.h"

using engine::ContentError;
using engine::GameObject;
using engine::Runtime;
using testing_support::Recorder;
using testing_support::TempContent;

namespace {

// Has a field of each kind the tests set: a number, a text, and references to an object, a
// component and a template. The names given in Reflect are the keys used in the JSON below, and
// the error cases rely on _cuont not being among them.
class PlacedDial : public engine::Component {
public:
    int _count = 0;
    std::string _label;
    engine::Ref<GameObject> _target;
    engine::Ref<Recorder> _recorder;
    engine::Ref<engine::Template> _template;
    static void Reflect(engine::TypeBuilder<PlacedDial>& t) {
        t.Field("_count", &PlacedDial::_count);
        t.Field("_label", &PlacedDial::_label);
        t.Field("_target", &PlacedDial::_target);
        t.Field("_recorder", &PlacedDial::_recorder);
        t.Field("_template", &PlacedDial::_template);
    }
};
ENGINE_REGISTER_COMPONENT(PlacedDial);

// The scene uses the tag Player and the layer Ground by name, so both have to be declared here.
const char* kProject = R"({"scenes": ["Placed"], "tags": ["Player"], "layers": {"8": "Ground"}})";

// A part whose root points at itself through an id of its own, with one child.
const char* kPart = R"({"name": "Part", "id": "root",
  "components": [{"type": "PlacedDial", "_count": 1, "_label": "part", "_target": {"ref": "root"}}],
  "children": [{"name": "Knob", "id": "knob", "components": [{"type": "Recorder", "label": "knob"}]}]})";

// Places the part twice, overriding the left copy, as a stage places its pieces.
const char* kPanel = R"({"name": "Panel", "children": [
  {"place": "templates/Part.json", "name": "Left", "overrides": [
    {"component": "PlacedDial", "field": "_count", "value": 2},
    {"component": "PlacedDial", "field": "_label", "value": "panel"},
    {"path": "Knob", "active": false}]},
  {"place": "templates/Part.json", "name": "Right"}]})";

// A template that is nothing but a placement, as a layout variant of another.
const char* kWrapped = R"({"place": "templates/Panel.json", "name": "Wrapped", "overrides": [
  {"path": "Right", "component": "PlacedDial", "field": "_count", "value": 7}]})";

// First takes entry keys and overrides, Second takes an added child, and the third placement gives
// no name and so keeps the template's own, Panel. The two readers hold references into those
// copies, and Reader also carries the template that the Instantiate test copies.
const char* kScene = R"({"objects": [
  {"name": "Anchor", "id": "anchor"},
  {"place": "templates/Part.json", "name": "First", "id": "first", "tag": "Player",
   "transform": {"position": [3, 4]}, "overrides": [
    {"component": "PlacedDial", "field": "_target", "value": {"ref": "anchor"}},
    {"path": "Knob", "layer": "Ground", "transform": {"scale": 2}}]},
  {"place": "templates/Part.json", "name": "Second", "id": "second",
   "children": [{"name": "Added", "id": "added"}]},
  {"place": "templates/Panel.json", "id": "panel", "overrides": [
    {"path": "Left", "component": "PlacedDial", "field": "_count", "value": 3},
    {"path": "Left/Knob", "active": true}]},
  {"name": "AddedReader", "components": [{"type": "PlacedDial", "_target": {"ref": "added"}}]},
  {"name": "Reader", "components": [{"type": "PlacedDial",
    "_target": {"ref": "panel", "path": "Right/Knob"},
    "_recorder": {"ref": "second", "path": "Knob", "component": "Recorder"},
    "_template": {"template": "templates/Wrapped.json"}}]}
]})";

// Shared by both groups of tests, so a change to these templates also moves the pointers and names
// expected by the error cases.
void WriteFixture(const TempContent& content) {
    content.Write("project.json", kProject);
    content.Write("templates/Part.json", kPart);
    content.Write("templates/Panel.json", kPanel);
    content.Write("templates/Wrapped.json", kWrapped);
    content.Write("scenes/Placed.json", kScene);
}

// Goes down one name at a time. Once a name is not found, t stays null for the rest of the list
// and the result is null. An empty list gives the root itself, and the root must not be null.
GameObject* At(GameObject* root, std::initializer_list<const char*> names) {
    engine::Transform* t = &root->transform();
    for (const char* name : names) t = t ? t->Find(name) : nullptr;
    return t ? &t->gameObject() : nullptr;
}

// Passes null through, so the result of At can be handed straight in.
PlacedDial* DialOf(GameObject* o) {
    return o ? o->GetComponent<PlacedDial>() : nullptr;
}

// The members are built before the constructor's body runs, so the Runtime exists before the
// fixture files are written. The first load waits for SetUp, when they are all on disk.
class TemplatePlacementTest : public ::testing::Test {
protected:
    TemplatePlacementTest() : content("template-placement") {
        WriteFixture(content);
        // The journal is not held by this fixture, so it is emptied to keep entries of earlier
        // tests out.
        Recorder::Journal().clear();
    }
    // Loading is done here and not in the constructor because ASSERT can only be used in a
    // function returning void. If it fails, the test body does not run.
    void SetUp() override {
        ASSERT_TRUE(rt.LoadSceneNow("Placed"));
        scene = &rt.activeScene();
    }
    GameObject* Find(const char* name) const { return scene->Find(name); }

    // Must stay above rt, whose initializer asks it for the root folder, since members are built
    // in the order they are declared.
    TempContent content;
    Runtime rt{{.contentRoot = content.Root()}};
    // Points into the Runtime and is set once the scene has loaded.
    engine::Scene* scene = nullptr;
};

TEST_F(TemplatePlacementTest, APlacementTakesTheEntryKeysAndOverridesOfThePlacingFile) {
    GameObject* first = Find("First");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->tag(), "Player");
    // The scene gives only two coordinates, and z stays 0.
    EXPECT_EQ(first->transform().position(), engine::Vector3(3, 4, 0));
    EXPECT_EQ(DialOf(first)->_target.Get(), Find("Anchor"))
        << "a ref in an override is the scene's";
    EXPECT_EQ(DialOf(first)->_label, "part") << "what is not overridden stays the template's";
    GameObject* knob = At(first, {"Knob"});
    // The override says Ground, which the project maps to layer 8.
    EXPECT_EQ(knob->layer(), 8);
    // A scale written as the single number 2 applies to all three axes.
    EXPECT_EQ(knob->transform().localScale(), engine::Vector3(2, 2, 2));
    std::vector<ContentError> errors = engine::ContentCache::Of(rt).ValidateAll();
    // The streamed text is evaluated only when the expectation fails, and then the list has at
    // least one error, so front() is not called on an empty one.
    EXPECT_TRUE(errors.empty()) << errors.front().ToString();
}

// The scene holds four copies of Part, each with the id root inside it. Second and the panel's two
// sides leave _target alone, so each must point at its own copy and not at the first one built.
TEST_F(TemplatePlacementTest, TwoCopiesOfOneTemplateKeepTheirIdsToThemselves) {
    GameObject* second = Find("Second");
    EXPECT_EQ(DialOf(second)->_target.Get(), second) << "the template's own id, in this copy";
    EXPECT_EQ(DialOf(second)->_count, 1);
    GameObject* panel = Find("Panel");
    for (const char* side : {"Left", "Right"})
        EXPECT_EQ(DialOf(At(panel, {side}))->_target.Get(), At(panel, {side})) << side;
}

TEST_F(TemplatePlacementTest, APlacementsChildrenJoinTheCopyAfterTheTemplatesOwn) {
    GameObject* second = Find("Second");
    // ASSERT, because the lines below index the two children.
    ASSERT_EQ(second->ChildCount(), 2);
    EXPECT_EQ(second->Child(0)->name(), "Knob");
    EXPECT_EQ(second->Child(1)->name(), "Added");
    // AddedReader stands outside the copy, yet it can use the id directly because the child was
    // written in the scene file. Ids from inside the template need the path form instead.
    EXPECT_EQ(DialOf(Find("AddedReader"))->_target.Get(), second->Child(1))
        << "an added child's id is the placing file's";
}

// The left dial's _count is 1 in Part, 2 in Panel and 3 in the scene, and the outermost wins. The
// scene does not mention _label, so Panel's value stands over Part's.
TEST_F(TemplatePlacementTest, OuterOverridesAreAppliedAfterInnerOnes) {
    GameObject* left = At(Find("Panel"), {"Left"});
    EXPECT_EQ(DialOf(left)->_count, 3) << "the scene over the panel";
    EXPECT_EQ(DialOf(left)->_label, "panel") << "the panel over the part";
    EXPECT_TRUE(At(left, {"Knob"})->activeSelf()) << "the scene over the panel";
    // Right comes from the same template but has no overrides, so it keeps Part's 1. Changes to
    // one copy must not leak into the other.
    EXPECT_EQ(DialOf(At(Find("Panel"), {"Right"}))->_count, 1);
}

// A reference names the id of the placed object in the scene, then a path down from it, and a
// component when it wants one. The ids inside the copies are not used.
TEST_F(TemplatePlacementTest, ReferencesReachIntoACopyByItsIdAndAPath) {
    PlacedDial* reader = DialOf(Find("Reader"));
    EXPECT_EQ(reader->_target.Get(), At(Find("Panel"), {"Right", "Knob"}));
    EXPECT_EQ(reader->_recorder.Get(), At(Find("Second"), {"Knob"})->GetComponent<Recorder>());
}

// The template is taken from Reader's field, so this also shows that a component can hold a
// template which is itself nothing but a placement.
TEST_F(TemplatePlacementTest, InstantiateCopiesATemplateThatPlacesOthers) {
    const engine::Template& wrapped = *DialOf(Find("Reader"))->_template;
    GameObject* a = engine::Instantiate(wrapped, {5, 0, 0});
    GameObject* b = engine::Instantiate(wrapped, {-5, 0, 0});
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->name(), "Wrapped");
    for (GameObject* copy : {a, b}) {
        GameObject* right = At(copy, {"Right"});
        // 7 is set by Wrapped through the path Right, two files away from the Part that holds the
        // dial.
        EXPECT_EQ(DialOf(right)->_count, 7);
        EXPECT_EQ(DialOf(right)->_target.Get(), right) << "inner ids resolve inside each copy";
        // 2 is Panel's own override. The scene's 3 belongs to the panel placed there and must not
        // reach copies made from the template.
        EXPECT_EQ(DialOf(At(copy, {"Left"}))->_count, 2);
    }
    // The two instances must share no objects.
    EXPECT_NE(At(a, {"Right"}), At(b, {"Right"}));
}

// One authoring mistake. The name becomes the test's name, so it has to be unique and made of
// letters and digits.
struct PlacementMistake {
    const char* name;
    // Written over the fixture's files, so a case needs to bring only its Bad scene and the
    // templates that are wrong.
    std::vector<std::pair<const char*, const char*>> files;  // content path, text
    const char* expected;  // a line of the errors must contain this
};

// Needs no fixture of its own, as each test makes two Runtimes in turn.
class PlacementErrorTest : public ::testing::TestWithParam<PlacementMistake> {};

TEST_P(PlacementErrorTest, NamesTheFileAndPointerAndCheckingContentFindsItToo) {
    TempContent content("template-placement-errors");
    WriteFixture(content);
    for (const auto& [path, text] : GetParam().files) content.Write(path, text);
    engine::LogCapture quiet;
    std::string loading, checking;
    {
        // This Runtime ends with the block, so the check below starts from a fresh one and has to
        // find the mistake itself, not repeat a failure remembered from the load.
        Runtime rt({.contentRoot = content.Root()});
        std::vector<ContentError> errors;
        EXPECT_FALSE(rt.LoadSceneNow("Bad", &errors));
        for (const ContentError& e : errors) loading += e.ToString() + "\n";
    }
    Runtime rt({.contentRoot = content.Root()});
    // The project lists only Placed, yet the check is expected to cover scenes/Bad.json as well.
    for (const ContentError& e : engine::ContentCache::Of(rt).ValidateAll())
        checking += e.ToString() + "\n";
    // The same text is looked for in both results, so the wording and the pointer cannot drift
    // apart between loading and checking.
    EXPECT_NE(loading.find(GetParam().expected), std::string::npos) << loading;
    EXPECT_NE(checking.find(GetParam().expected), std::string::npos) << checking;
}

// Scenes named Bad, placing the fixture's part unless the case brings its own templates.
INSTANTIATE_TEST_SUITE_P(
    AuthoringMistakes, PlacementErrorTest,
    ::testing::Values(
        PlacementMistake{
            "MissingTemplate",
            {{"scenes/Bad.json", R"({"objects": [{"place": "templates/Gone.json"}]})"}},
            "scenes/Bad.json: /objects/0/place: template 'templates/Gone.json' "
            "could not be placed"},
        PlacementMistake{
            "OverridePathNamesNothing",
            {{"scenes/Bad.json", R"({"objects": [{"place": "templates/Part.json",
                "overrides": [{"path": "Knob/Dial", "active": false}]}]})"}},
            "scenes/Bad.json: /objects/0/overrides/0/path: path 'Knob/Dial' names nothing: "
            "'Knob' has no child 'Dial' (it has no children)"},
        PlacementMistake{
            "OverrideComponentNamesNothing",
            {{"scenes/Bad.json", R"({"objects": [{"place": "templates/Part.json",
                "overrides": [{"component": "Recorder", "field": "label", "value": "x"}]}]})"}},
            "scenes/Bad.json: /objects/0/overrides/0/component: object 'Part' has no Recorder"},
        PlacementMistake{
            "OverrideFieldNamesNothing",
            {{"scenes/Bad.json", R"({"objects": [{"place": "templates/Part.json",
                "overrides": [{"component": "PlacedDial", "field": "_cuont", "value": 1}]}]})"}},
            "scenes/Bad.json: /objects/0/overrides/0/field: unknown field '_cuont' for PlacedDial"},
        PlacementMistake{"OverrideValueOfTheWrongKind",
                         {{"scenes/Bad.json", R"({"objects": [{"place": "templates/Part.json",
                "overrides": [{"component": "PlacedDial", "field": "_count", "value": "3"}]}]})"}},
                         "scenes/Bad.json: /objects/0/overrides/0/value: expected an integer"},
        PlacementMistake{
            "OverrideRefToAnIdOfTheTemplate",
            {{"scenes/Bad.json", R"({"objects": [{"place": "templates/Part.json", "overrides": [
                {"component": "PlacedDial", "field": "_target", "value": {"ref": "knob"}}]}]})"}},
            "scenes/Bad.json: /objects/0/overrides/0/value/ref: dangling reference: no object "
            "with id 'knob'"},
        PlacementMistake{
            "RefPathNamesNothing",
            {{"scenes/Bad.json", R"({"objects": [{"place": "templates/Part.json", "id": "p"},
                {"name": "R", "components": [{"type": "PlacedDial",
                  "_target": {"ref": "p", "path": "Knobb"}}]}]})"}},
            "scenes/Bad.json: /objects/1/components/0/_target/path: path 'Knobb' names nothing: "
            "'Part' has no child 'Knobb' (its children: Knob)"},
        PlacementMistake{
            "AnErrorInsideThePlacedTemplate",
            {{"templates/Broken.json",
              R"({"name": "Broken", "components": [{"type": "PlacedDial", "_cuont": 1}]})"},
             {"scenes/Bad.json", R"({"objects": [{"place": "templates/Broken.json"}]})"}},
            "templates/Broken.json: /components/0/_cuont: unknown field '_cuont'"},
        PlacementMistake{
            "ATemplatePlacesItself",
            {{"templates/Loop.json",
              R"({"name": "Loop", "children": [{"place": "templates/Loop.json"}]})"},
             {"scenes/Bad.json", R"({"objects": [{"place": "templates/Loop.json"}]})"}},
            "templates/Loop.json: /children/0/place: templates place each other in a cycle: "
            "templates/Loop.json places templates/Loop.json"},
        PlacementMistake{
            "TemplatesPlaceEachOther",
            {{"templates/Ping.json",
              R"({"name": "Ping", "children": [{"place": "templates/Pong.json"}]})"},
             {"templates/Pong.json", R"({"place": "templates/Ping.json"})"},
             {"scenes/Bad.json", R"({"objects": [{"place": "templates/Ping.json"}]})"}},
            "templates/Ping.json: /children/0/place: templates place each other in a cycle: "
            "templates/Pong.json places templates/Ping.json places templates/Pong.json"}),
    [](const ::testing::TestParamInfo<PlacementMistake>& info) { return info.param.name; });

}  // namespace
