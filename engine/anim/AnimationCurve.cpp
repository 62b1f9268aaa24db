/*
 * Samples float curves made of keyframes and reads such curves from content. Evaluate first folds
 * the time into the keys' span as the wrap mode asks, then blends the two keys around it with a
 * cubic Hermite. Both steps rely on the keys being sorted by time, which the constructor and
 * AddKey see to. ReadField turns a content node into keys and a wrap mode and hands both to that
 * constructor, so content may list its keys in any order.
 */
#include "engine/anim/AnimationCurve.h"

#include <algorithm>
#include <cmath>

#include "engine/data/FieldReaders.h"

namespace engine {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys, WrapMode wrap)
    : _keys(std::move(keys)), _wrap(wrap) {
    // Stable, so keys sharing a time keep their given order and make a jump: after an earlier key,
    // values 5 then 9 at time 1 lead the curve up to 5 and read 9 from time 1 on.
    std::stable_sort(_keys.begin(), _keys.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
    return AnimationCurve({{t0, value, 0, 0}, {t1, value, 0, 0}});
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    // Both tangents equal to the slope make the Hermite a straight line; equal times get slope 0
    // instead of a division by zero.
    float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0;
    return AnimationCurve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    return AnimationCurve({{t0, v0, 0, 0}, {t1, v1, 0, 0}});
}

// Inserts after any keys of the same time, the order the constructor's stable sort would give.
void AnimationCurve::AddKey(Keyframe key) {
    auto at = std::upper_bound(_keys.begin(), _keys.end(), key.time,
                               [](float t, const Keyframe& k) { return t < k.time; });
    _keys.insert(at, key);
}

float AnimationCurve::Evaluate(float time) const {
    // WrapTime and EvaluateWithin read the first and last key unchecked, so an empty curve must be
    // answered here.
    if (_keys.empty()) return 0;
    return EvaluateWithin(WrapTime(time));
}

// Brings a time past the last key back into the keys' span; the span is
// measured from the first key, so a loop may start with a lead-in of held value.
float AnimationCurve::WrapTime(float time) const {
    float first = _keys.front().time;
    float span = _keys.back().time - first;
    // The last key's own time passes through, so a loop still shows its last value there. A zero
    // span would make fmod divide by zero.
    if (_wrap == WrapMode::Clamp || time <= _keys.back().time || !(span > 0)) return time;
    // With keys from 1 to 3, time 4 is 3 past the first key: Loop takes 3 mod 2 = 1 and samples
    // time 2; PingPong keeps 3 of its 4-long round trip, then mirrors it to 1, also time 2.
    float into = std::fmod(time - first, _wrap == WrapMode::Loop ? span : 2 * span);
    if (_wrap == WrapMode::PingPong && into > span) into = 2 * span - into;
    return first + into;
}

float AnimationCurve::EvaluateWithin(float time) const {
    if (time <= _keys.front().time) return _keys.front().value;
    if (time >= _keys.back().time) return _keys.back().value;
    auto next = std::upper_bound(_keys.begin(), _keys.end(), time,
                                 [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& b = *next;
    const Keyframe& a = *(next - 1);
    float dt = b.time - a.time;
    if (dt <= 0) return b.value;
    // Infinite tangents mean a step, as authoring tools write them.
    if (!std::isfinite(a.outTangent) || !std::isfinite(b.inTangent)) return a.value;
    // Tangents are value per unit of time, so dt scales them to the 0..1 range of s. Easing from 0
    // to 10 with flat tangents, s = 0.25 gives h01 = 0.15625 and the value 1.5625.
    float s = (time - a.time) / dt;
    float s2 = s * s, s3 = s2 * s;
    float h00 = 2 * s3 - 3 * s2 + 1;
    float h10 = s3 - 2 * s2 + s;
    float h01 = -2 * s3 + 3 * s2;
    float h11 = s3 - s2;
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

namespace {

bool ReadWrapMode(const DataNode& n, BindContext& c, AnimationCurve::WrapMode& out) {
    std::string name;
    if (n.IsString()) name = n.AsString();
    if (name == "clamp")
        out = AnimationCurve::WrapMode::Clamp;
    else if (name == "loop")
        out = AnimationCurve::WrapMode::Loop;
    else if (name == "pingPong")
        out = AnimationCurve::WrapMode::PingPong;
    else {
        c.Expected(n, "a wrap mode \"clamp\", \"loop\" or \"pingPong\"");
        return false;
    }
    return true;
}

}  // namespace

// Writes `out` only in the last statement, so the early returns leave the caller's curve as it
// was.
void ReadField(const DataNode& n, BindContext& c, AnimationCurve& out) {
    DataNode keys = n;
    AnimationCurve::WrapMode wrap = AnimationCurve::WrapMode::Clamp;
    if (n.IsObject()) {
        if (!n.Has("keys")) return c.Expected(n, "a curve {\"keys\": [...]}");
        keys = n.Get("keys");
        if (n.Has("wrap") && !ReadWrapMode(n.Get("wrap"), c, wrap)) return;
    }
    if (!keys.IsArray()) return c.Expected(keys, "a list of keys");
    std::vector<Keyframe> frames;
    for (int i = 0; i < keys.Size(); ++i) {
        DataNode k = keys.At(i);
        Keyframe f;
        if (k.IsArray()) {
            // A [time, value] key keeps the zeros here as its tangents, so the curve is flat at
            // that key.
            float v[4] = {0, 0, 0, 0};
            if (!ReadNumbers(k, c, v, 2, 4,
                             "a key [time, value] or [time, value, inTangent, outTangent]"))
                continue;
            if (k.Size() == 3) return c.Expected(k, "both tangents or none");
            f = {v[0], v[1], v[2], v[3]};
        } else if (k.IsObject()) {
            for (const std::string& key : k.Keys()) {
                DataNode e = k.Get(key);
                float* slot = key == "time"         ? &f.time
                              : key == "value"      ? &f.value
                              : key == "inTangent"  ? &f.inTangent
                              : key == "outTangent" ? &f.outTangent
                                                    : nullptr;
                if (!slot) {
                    c.Error(e,
                            "unknown key field '" + key + "' (time, value, inTangent, outTangent)");
                    continue;
                }
                ReadField(e, c, *slot);
            }
        } else {
            c.Expected(k, "a key");
            continue;
        }
        frames.push_back(f);
    }
    out = AnimationCurve(std::move(frames), wrap);
}

}  // namespace engine
