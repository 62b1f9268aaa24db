// A keyframed float curve: cubic Hermite between keys using each key's in
// and out tangents. Past the last key it holds the last value, or repeats the
// keys (Loop) or plays them back and forth (PingPong) for motion that never
// ends; before the first key it holds the first value.
#pragma once

#include <vector>

namespace engine {

class BindContext;
class DataNode;

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
};

class AnimationCurve {
public:
    enum class WrapMode { Clamp, Loop, PingPong };

    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys, WrapMode wrap = WrapMode::Clamp);

    static AnimationCurve Constant(float t0, float t1, float value);
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);

    float Evaluate(float time) const;
    void AddKey(Keyframe key);
    const std::vector<Keyframe>& keys() const { return _keys; }
    int length() const { return static_cast<int>(_keys.size()); }
    // Time of the last key, 0 for an empty curve.
    float duration() const { return _keys.empty() ? 0 : _keys.back().time; }
    WrapMode wrapMode() const { return _wrap; }
    void SetWrapMode(WrapMode wrap) { _wrap = wrap; }

private:
    float EvaluateWithin(float time) const;
    float WrapTime(float time) const;

    std::vector<Keyframe> _keys;  // sorted by time
    WrapMode _wrap = WrapMode::Clamp;
};

// A curve field in content: {"keys": [[time, value], [time, value, inTangent,
// outTangent], {"time": ..}, ...], "wrap": "clamp" | "loop" | "pingPong"} or
// the bare list of keys (clamped). Field binding
// finds these two by argument-dependent lookup.
void ReadField(const DataNode& n, BindContext& c, AnimationCurve& out);
inline const char* FieldKindLabel(const AnimationCurve*) {
    return "AnimationCurve";
}

}  // namespace engine
