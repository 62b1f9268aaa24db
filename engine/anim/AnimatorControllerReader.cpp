/*
 * Turns the JSON of one animator controller into an AnimatorController, checking it on the way.
 * Load gets the JSON from the ContentCache and passes its root to Read, which runs a fresh Reader
 * over it. Parameters, clips and layers are read in that order, whatever their order in the file,
 * because states look up clips and conditions look up parameters already stored in the result.
 * Reading carries on after a problem, so one run can report several. A run that recorded a problem
 * returns null, so a half-built controller never leaves the Reader.
 */
#include "engine/anim/AnimatorControllerReader.h"

#include <algorithm>
#include <set>

#include "engine/anim/AnimatedProperties.h"
#include "engine/data/BindContext.h"
#include "engine/data/ContentCache.h"
#include "engine/data/FieldReaders.h"

namespace engine {

namespace {
using Controller = AnimatorController;
using ParamType = Controller::Parameter::Type;
using Mode = Controller::Condition::Mode;

class ReaderContext : public BindContext {
public:
    using BindContext::BindContext;
    // The null needs no handling by the caller, since the recorded error already makes Run return
    // null.
    Object* ResolveRef(const DataNode& node, const RefTarget&) override {
        Error(node, "references are not allowed in an animator controller");
        return nullptr;
    }
};

std::string Join(const std::vector<std::string>& names) {
    std::string out;
    for (const auto& n : names) out += (out.empty() ? "" : ", ") + n;
    return out;
}

// Holds the state of one run: the context that collects errors and the controller being filled.
// Methods may store a faulty entry after reporting it, because Run drops the whole result once an
// error exists.
class Reader {
public:
    Reader(const std::string& file) : _c(file), _out(std::make_shared<Controller>()) {
        _out->path = file;
    }

    std::shared_ptr<Controller> Run(const DataNode& root, std::vector<ContentError>& errors) {
        if (!root.IsObject()) {
            _c.Expected(root, "a controller {\"parameters\", \"clips\", \"layers\"}");
        } else {
            CheckKeys(root, {"parameters", "clips", "layers"});
            if (root.Has("parameters")) ReadParameters(root.Get("parameters"));
            if (root.Has("clips")) ReadClips(root.Get("clips"));
            if (!root.Has("layers"))
                _c.Error(root, "missing \"layers\"");
            else
                ReadLayers(root.Get("layers"));
        }
        // The caller's list may already hold errors from other files, so they are appended here,
        // and success is judged by this run's own errors alone.
        errors.insert(errors.end(), _c.errors().begin(), _c.errors().end());
        return _c.errors().empty() ? _out : nullptr;
    }

private:
    // Reports an unknown key at its own value rather than at the object, and lists the allowed
    // keys, so a misspelt optional key is not silently ignored.
    void CheckKeys(const DataNode& n, const std::vector<std::string>& allowed) {
        for (const std::string& key : n.Keys())
            if (std::find(allowed.begin(), allowed.end(), key) == allowed.end())
                _c.Error(n.Get(key), "unknown key '" + key + "' (" + Join(allowed) + ")");
    }
    bool ExpectObject(const DataNode& n, const std::string& what) {
        if (n.IsObject()) return true;
        _c.Expected(n, what);
        return false;
    }
    // Returns the text under a key that must be there. An absent key or an empty string is
    // reported here, so callers skip their own lookup errors when they get an empty name back and
    // one mistake is not reported twice.
    std::string RequiredName(const DataNode& n, const char* key) {
        if (!n.Has(key)) {
            _c.Error(n, std::string("missing \"") + key + "\"");
            return {};
        }
        std::string s;
        ReadField(n.Get(key), _c, s);
        // Only a real string gets the "empty" message; a value of another kind is left to
        // ReadField.
        if (s.empty() && n.Get(key).IsString())
            _c.Error(n.Get(key), std::string("empty \"") + key + "\"");
        return s;
    }
    // An absent key leaves `out` untouched, so the defaults in the AnimatorController structs
    // apply: a state without "speed" keeps 1, a transition without "exitTime" keeps 1.
    template <class T>
    void Optional(const DataNode& n, const char* key, T& out) {
        if (n.Has(key)) ReadField(n.Get(key), _c, out);
    }

    void ReadParameters(const DataNode& list);
    void ReadParameter(const DataNode& n);
    void ReadClips(const DataNode& clips);
    void ReadClip(const std::string& name, const DataNode& n);
    void ReadCurve(const DataNode& n, AnimationClip& clip);
    void ReadEvent(const DataNode& n, AnimationClip& clip);
    void ReadLayers(const DataNode& list);
    void ReadLayer(const DataNode& n);
    void ReadState(const DataNode& n, Controller::Layer& layer, Controller::State& state);
    void ReadTransitions(const DataNode& list, const Controller::Layer& layer,
                         std::vector<Controller::Transition>& out);
    void ReadTransition(const DataNode& n, const Controller::Layer& layer,
                        Controller::Transition& t);
    void ReadCondition(const DataNode& n, Controller::Condition& condition);

    ReaderContext _c;
    std::shared_ptr<Controller> _out;
};

void Reader::ReadParameters(const DataNode& list) {
    if (!list.IsArray()) return _c.Expected(list, "a list of parameters");
    for (int i = 0; i < list.Size(); ++i) ReadParameter(list.At(i));
}

void Reader::ReadParameter(const DataNode& n) {
    if (!ExpectObject(n, "a parameter {\"name\", \"type\"}")) return;
    CheckKeys(n, {"name", "type", "default"});
    Controller::Parameter p;
    p.name = RequiredName(n, "name");
    // The lookup runs before this parameter is stored, so it can only match an earlier one.
    if (!p.name.empty() && _out->FindParameter(p.name) >= 0)
        _c.Error(n.Get("name"), "duplicate parameter '" + p.name + "'");
    std::string type = RequiredName(n, "type");
    static const std::vector<std::pair<std::string, ParamType>> kTypes = {
        {"Trigger", ParamType::Trigger},
        {"Bool", ParamType::Bool},
        {"Int", ParamType::Int},
        {"Float", ParamType::Float}};
    auto it = std::find_if(kTypes.begin(), kTypes.end(), [&](auto& e) { return e.first == type; });
    if (it == kTypes.end()) {
        // An empty type came out of RequiredName, so it gets no second message here.
        if (!type.empty())
            _c.Error(n.Get("type"),
                     "unknown parameter type '" + type + "' (Trigger, Bool, Int, Float)");
        return;
    }
    p.type = it->second;
    // The default goes into the one field that matches the type; the other two keep their zero
    // values. A trigger starts unset, so a default for it is refused.
    if (n.Has("default")) {
        DataNode d = n.Get("default");
        if (p.type == ParamType::Trigger)
            _c.Error(d, "a trigger has no default");
        else if (p.type == ParamType::Bool)
            ReadField(d, _c, p.defaultBool);
        else if (p.type == ParamType::Int)
            ReadField(d, _c, p.defaultInt);
        else
            ReadField(d, _c, p.defaultFloat);
    }
    _out->parameters.push_back(std::move(p));
}

void Reader::ReadClips(const DataNode& clips) {
    if (!ExpectObject(clips, "an object of clip name to clip")) return;
    // A clip's place in this key order becomes its index in the controller's clips, which is what
    // State::clip stores.
    for (const std::string& name : clips.Keys()) ReadClip(name, clips.Get(name));
}

void Reader::ReadClip(const std::string& name, const DataNode& n) {
    if (!ExpectObject(n, "a clip {\"length\", \"loop\", \"curves\", \"events\"}")) return;
    CheckKeys(n, {"length", "loop", "curves", "events"});
    AnimationClip clip;
    clip.name = name;
    clip.length = 0;
    Optional(n, "loop", clip.loop);
    if (n.Has("curves")) {
        DataNode curves = n.Get("curves");
        if (!curves.IsArray()) _c.Expected(curves, "a list of curves");
        // The array test is repeated in the loop condition so that a value of the wrong kind is
        // reported once and then read as no curves at all. Events and conditions are handled the
        // same way.
        for (int i = 0; i < curves.Size() && curves.IsArray(); ++i) ReadCurve(curves.At(i), clip);
    }
    if (n.Has("events")) {
        DataNode events = n.Get("events");
        if (!events.IsArray()) _c.Expected(events, "a list of events");
        for (int i = 0; i < events.Size() && events.IsArray(); ++i) ReadEvent(events.At(i), clip);
    }
    // Without a stated length a clip lasts until its last key or event.
    float last = 0;
    // With a last key at 0.5 s and an event at 0.8 s the length becomes 0.8. If nothing lies after
    // 0 the clip gets a sixtieth of a second, which keeps the length above 0 for code that divides
    // by it.
    for (const auto& c : clip.curves) last = std::max(last, c.curve.duration());
    for (const auto& e : clip.events) last = std::max(last, e.time);
    clip.length = last > 0 ? last : 1.0f / 60.0f;
    // A stated length replaces the derived one. An event exactly at the end is accepted, but with
    // a length of 0.5 an event at 0.8 is an error. Only events are compared; curves are not.
    if (n.Has("length")) {
        ReadField(n.Get("length"), _c, clip.length);
        if (clip.length <= 0) _c.Error(n.Get("length"), "expected a length above 0 seconds");
        for (const auto& e : clip.events)
            if (e.time > clip.length)
                _c.Error(n.Get("length"), "event '" + e.function + "' at " +
                                              std::to_string(e.time) +
                                              " s lies past the clip's end");
    }
    // AnimatorLayerPlayer::ForEachEvent walks the events in stored order and counts on it being
    // time order. The sort is stable, so events at the same time fire in the order the file lists
    // them.
    std::stable_sort(clip.events.begin(), clip.events.end(),
                     [](auto& a, auto& b) { return a.time < b.time; });
    _out->clips.push_back(std::move(clip));
}

void Reader::ReadCurve(const DataNode& n, AnimationClip& clip) {
    if (!ExpectObject(n, "a curve {\"path\", \"type\", \"property\", \"keys\"}")) return;
    CheckKeys(n, {"path", "type", "property", "keys"});
    AnimationClip::CurveBinding b;
    Optional(n, "path", b.path);
    b.type = RequiredName(n, "type");
    b.property = RequiredName(n, "property");
    // Looked up only when both names are present. If the type has no animatable properties the
    // message says so; otherwise it lists the ones that exist.
    if (!b.type.empty() && !b.property.empty() && !AnimatedProperties::Find(b.type, b.property)) {
        std::vector<std::string> known = AnimatedProperties::NamesFor(b.type);
        _c.Error(n.Get("property"), known.empty() ? "'" + b.type + "' has no animatable properties"
                                                  : "unknown property '" + b.property + "' of " +
                                                        b.type + " (" + Join(known) + ")");
    }
    if (!n.Has("keys"))
        _c.Error(n, "missing \"keys\"");
    else
        ReadField(n.Get("keys"), _c, b.curve);
    // Tested only when "keys" is present, so a curve without the key gets the "missing" message
    // alone.
    if (n.Has("keys") && b.curve.length() == 0)
        _c.Error(n.Get("keys"), "expected at least one key");
    clip.curves.push_back(std::move(b));
}

void Reader::ReadEvent(const DataNode& n, AnimationClip& clip) {
    if (!ExpectObject(n, "an event {\"time\", \"function\", \"arg\"}")) return;
    CheckKeys(n, {"time", "function", "arg"});
    AnimationClip::Event e;
    if (!n.Has("time"))
        _c.Error(n, "missing \"time\"");
    else
        ReadField(n.Get("time"), _c, e.time);
    if (e.time < 0) _c.Error(n.Get("time"), "expected a time of 0 seconds or more");
    e.function = RequiredName(n, "function");
    Optional(n, "arg", e.argument);
    // Which component receives it is known only in play, so the argument must suit
    // at least one operation of that name.
    const OperationInfo* wants = nullptr;
    bool fits = false;
    for (const TypeInfo* type : TypeRegistry::Get().All()) {
        if (type->kind != TypeKind::Component) continue;
        const OperationInfo* op = type->FindOperation(e.function);
        if (!op) continue;
        wants = wants ? wants : op;
        // An event without "arg" fits any operation of that name.
        fits |= !n.Has("arg") || ArgumentFits(op->arg, e.argument);
    }
    if (!wants && !e.function.empty())
        _c.Error(n.Get("function"), "no component type has an operation '" + e.function + "'");
    else if (wants && !fits)
        _c.Error(n.Get("arg"), wants->arg == ArgKind::None
                                   ? e.function + " takes no argument"
                                   : e.function + " takes " + ArgKindName(wants->arg) +
                                         " \"arg\", found " + n.Get("arg").KindName());
    clip.events.push_back(std::move(e));
}

void Reader::ReadLayers(const DataNode& list) {
    if (!list.IsArray() || list.Size() == 0)
        return _c.Expected(list, "a list of at least one layer");
    for (int i = 0; i < list.Size(); ++i) ReadLayer(list.At(i));
}

void Reader::ReadLayer(const DataNode& n) {
    if (!ExpectObject(n, "a layer {\"name\", \"defaultState\", \"states\", \"anyState\"}")) return;
    CheckKeys(n, {"name", "defaultState", "states", "anyState"});
    Controller::Layer layer;
    Optional(n, "name", layer.name);
    // When "states" is absent the layer itself stands in, which gives the error below a node to
    // point at.
    DataNode states = n.Has("states") ? n.Get("states") : n;
    if (!n.Has("states") || !states.IsArray() || states.Size() == 0) {
        _c.Expected(states, "a list of at least one state under \"states\"");
        return;
    }
    // Names first, so transitions may point at states listed after them.
    layer.states.resize(states.Size());
    for (int i = 0; i < states.Size(); ++i) {
        DataNode s = states.At(i);
        if (!ExpectObject(s, "a state {\"name\", \"tag\", \"clip\", \"speed\", \"transitions\"}"))
            continue;
        std::string stateName = RequiredName(s, "name");
        // The name is stored only after this lookup; stored first, each state would find itself
        // and count as a duplicate.
        if (!stateName.empty() && layer.FindState(stateName) >= 0)
            _c.Error(s.Get("name"), "duplicate state '" + stateName + "'");
        layer.states[i].name = stateName;
    }
    // Entries that are not objects were reported in the first pass and are passed over here
    // without a second message.
    for (int i = 0; i < states.Size(); ++i)
        if (states.At(i).IsObject()) ReadState(states.At(i), layer, layer.states[i]);
    // Without this key the default stays 0, the first state listed.
    if (n.Has("defaultState")) {
        std::string d;
        ReadField(n.Get("defaultState"), _c, d);
        layer.defaultState = layer.FindState(d);
        if (layer.defaultState < 0)
            _c.Error(n.Get("defaultState"), "no state '" + d + "' in this layer");
    }
    if (n.Has("anyState")) ReadTransitions(n.Get("anyState"), layer, layer.anyStateTransitions);
    _out->layers.push_back(std::move(layer));
}

// `state` is an element of `layer.states`. The layer is needed for its state names, and no state
// may be added or removed while this runs.
void Reader::ReadState(const DataNode& n, Controller::Layer& layer, Controller::State& state) {
    CheckKeys(n, {"name", "tag", "clip", "speed", "transitions"});
    Optional(n, "tag", state.tag);
    if (n.Has("clip")) {
        std::string clip;
        ReadField(n.Get("clip"), _c, clip);
        // A state without "clip" keeps -1 and is an empty state, whereas naming a clip that was
        // not read is an error.
        state.clip = _out->FindClip(clip);
        if (state.clip < 0) _c.Error(n.Get("clip"), "no clip '" + clip + "' under \"clips\"");
    }
    Optional(n, "speed", state.speed);
    // Speed 0 is allowed and holds the state at its current time.
    if (state.speed < 0) _c.Error(n.Get("speed"), "expected a speed of 0 or more");
    if (n.Has("transitions")) ReadTransitions(n.Get("transitions"), layer, state.transitions);
}

// File order is kept because it is the priority: AnimatorLayerPlayer::PickTransition takes the
// first transition in the list that may fire.
void Reader::ReadTransitions(const DataNode& list, const Controller::Layer& layer,
                             std::vector<Controller::Transition>& out) {
    if (!list.IsArray()) return _c.Expected(list, "a list of transitions");
    for (int i = 0; i < list.Size(); ++i) {
        Controller::Transition t;
        ReadTransition(list.At(i), layer, t);
        out.push_back(std::move(t));
    }
}

void Reader::ReadTransition(const DataNode& n, const Controller::Layer& layer,
                            Controller::Transition& t) {
    if (!ExpectObject(
            n,
            "a transition {\"to\", \"conditions\", \"hasExitTime\", \"exitTime\", \"duration\"}"))
        return;
    CheckKeys(n,
              {"to", "conditions", "hasExitTime", "exitTime", "duration", "canTransitionToSelf"});
    std::string to = RequiredName(n, "to");
    // Destinations are looked up in the transition's own layer only, so a transition cannot lead
    // to another layer.
    t.destination = layer.FindState(to);
    if (!to.empty() && t.destination < 0)
        _c.Error(n.Get("to"), "no state '" + to + "' in this layer");
    Optional(n, "hasExitTime", t.hasExitTime);
    // Read and checked even without "hasExitTime", though the player looks at the exit time only
    // when that flag is set.
    Optional(n, "exitTime", t.exitTime);
    Optional(n, "duration", t.duration);
    Optional(n, "canTransitionToSelf", t.canTransitionToSelf);
    if (t.duration < 0) _c.Error(n.Get("duration"), "expected a duration of 0 seconds or more");
    if (t.exitTime < 0) _c.Error(n.Get("exitTime"), "expected an exit time of 0 or more");
    if (n.Has("conditions")) {
        DataNode list = n.Get("conditions");
        if (!list.IsArray()) _c.Expected(list, "a list of conditions");
        for (int i = 0; i < list.Size() && list.IsArray(); ++i) {
            Controller::Condition condition;
            ReadCondition(list.At(i), condition);
            t.conditions.push_back(std::move(condition));
        }
    }
    // Such a transition would fire every frame.
    if (!t.hasExitTime && t.conditions.empty())
        _c.Error(n, "a transition needs conditions or an exit time");
}

// Checks that the mode suits the parameter's type, which is why parameters must be read before
// layers.
void Reader::ReadCondition(const DataNode& n, Controller::Condition& condition) {
    if (!ExpectObject(n, "a condition {\"parameter\", \"mode\", \"threshold\"}")) return;
    CheckKeys(n, {"parameter", "mode", "threshold"});
    condition.parameter = RequiredName(n, "parameter");
    int index = _out->FindParameter(condition.parameter);
    if (index < 0) {
        if (!condition.parameter.empty())
            _c.Error(n.Get("parameter"),
                     "no parameter '" + condition.parameter + "' under \"parameters\"");
        return;
    }
    ParamType type = _out->parameters[index].type;
    static const std::vector<std::pair<std::string, Mode>> kModes = {
        {"If", Mode::If},     {"IfNot", Mode::IfNot},   {"Greater", Mode::Greater},
        {"Less", Mode::Less}, {"Equals", Mode::Equals}, {"NotEqual", Mode::NotEqual}};
    // The default suits triggers and bools. An Int condition that leaves out the mode therefore
    // counts as If and is reported below as needing a number mode.
    std::string mode = "If";
    if (n.Has("mode")) ReadField(n.Get("mode"), _c, mode);
    auto it = std::find_if(kModes.begin(), kModes.end(), [&](auto& e) { return e.first == mode; });
    // Mode errors point at the "mode" value, or at the whole condition when the mode was left to
    // the default.
    DataNode at = n.Has("mode") ? n.Get("mode") : n;
    if (it == kModes.end())
        return _c.Error(at,
                        "unknown mode '" + mode + "' (If, IfNot, Greater, Less, Equals, NotEqual)");
    condition.mode = it->second;
    bool flag = type == ParamType::Trigger || type == ParamType::Bool;
    bool flagMode = condition.mode == Mode::If || condition.mode == Mode::IfNot;
    // Triggers need their own test: IfNot is a flag mode, so the comparison of `flag` with
    // `flagMode` would let it through.
    if (type == ParamType::Trigger && condition.mode != Mode::If)
        _c.Error(at, "a trigger condition takes mode If");
    else if (flag != flagMode)
        _c.Error(at, flag ? "a bool condition takes mode If or IfNot"
                          : "a number condition takes mode Greater, Less, Equals or NotEqual");
    // A number condition must state its threshold even when it is 0; for flags it may be left out.
    if (!flag && !n.Has("threshold")) _c.Error(n, "missing \"threshold\"");
    Optional(n, "threshold", condition.threshold);
    // Rejects a threshold such as 0.5 on an Int parameter.
    if (type == ParamType::Int && n.Has("threshold") && !n.Get("threshold").IsInteger())
        _c.Expected(n.Get("threshold"), "an integer threshold for an Int parameter");
}

// A content check reads every controller, used or not.
const bool kChecksAnimators =
    (ContentCache::AddFolderCheck("animators", &AnimatorControllerReader::Load), true);
}  // namespace

std::shared_ptr<AnimatorController> AnimatorControllerReader::Load(
    const ContentCache& cache, const std::string& path, std::vector<ContentError>& errors) {
    auto json = cache.ReadJson(path, errors);
    if (!json) return nullptr;
    // The node refers to the document `json` holds, which stays alive until Read has returned.
    return Read(DataNode(json.get(), ""), path, errors);
}

std::shared_ptr<AnimatorController> AnimatorControllerReader::Read(
    const DataNode& root, const std::string& file, std::vector<ContentError>& errors) {
    return Reader(file).Run(root, errors);
}

}  // namespace engine
