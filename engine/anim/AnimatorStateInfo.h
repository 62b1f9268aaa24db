// A snapshot of where one animator layer stands: its current state's name,
// tag and playback position, as menus read it to decide whether to act.
#pragma once

#include <string>

namespace engine {

class AnimatorStateInfo {
public:
    AnimatorStateInfo() = default;
    AnimatorStateInfo(std::string name, std::string tag, float normalizedTime, float length,
                      float speed)
        : _name(std::move(name)),
          _tag(std::move(tag)),
          _normalizedTime(normalizedTime),
          _length(length),
          _speed(speed) {}

    bool IsName(const std::string& name) const { return !_name.empty() && _name == name; }
    bool IsTag(const std::string& tag) const { return !_tag.empty() && _tag == tag; }
    const std::string& name() const { return _name; }
    const std::string& tag() const { return _tag; }
    // Whole loops plus the fraction of the current one; 1 is the end of a one-shot clip.
    float normalizedTime() const { return _normalizedTime; }
    // Seconds one pass of the state takes at its speed.
    float length() const { return _length; }
    float speed() const { return _speed; }

private:
    std::string _name;
    std::string _tag;
    float _normalizedTime = 0;
    float _length = 0;
    float _speed = 1;
};

}  // namespace engine
