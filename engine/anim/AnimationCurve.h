// A keyframed float curve: cubic Hermite between keys using each key's in
// and out tangents, held at the first and last key's value outside them.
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
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);

    static AnimationCurve Constant(float t0, float t1, float value);
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);

    float Evaluate(float time) const;
    void AddKey(Keyframe key);
    const std::vector<Keyframe>& keys() const { return _keys; }
    int length() const { return static_cast<int>(_keys.size()); }
    // Time of the last key, 0 for an empty curve.
    float duration() const { return _keys.empty() ? 0 : _keys.back().time; }

private:
    std::vector<Keyframe> _keys;  // sorted by time
};

// A curve field in content: {"keys": [[time, value], [time, value, inTangent,
// outTangent], {"time": ..}, ...]} or the bare list of keys. Field binding
// finds these two by argument-dependent lookup.
void ReadField(const DataNode& n, BindContext& c, AnimationCurve& out);
inline const char* FieldKindLabel(const AnimationCurve*) {
    return "AnimationCurve";
}

}  // namespace engine
