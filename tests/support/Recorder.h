// A component that writes every lifecycle callback it receives into a shared
// journal, so tests can assert the exact order across objects.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace testing_support {

class Recorder : public engine::Component {
public:
    static std::vector<std::string>& Journal();
    std::string label;

    void Awake() override { Note("Awake"); }
    void Start() override { Note("Start"); }
    void OnEnable() override { Note("OnEnable"); }
    void OnDisable() override { Note("OnDisable"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void OnApplicationPause(bool p) override { Note(p ? "Pause" : "Resume"); }
    void OnDestroy() override { Note("OnDestroy"); }

    void Ping() { Note("Ping"); }
    void PingWith(int v) { Note("Ping" + std::to_string(v)); }

private:
    void Note(const std::string& what) {
        Journal().push_back((label.empty() ? name() : label) + "." + what);
    }
};

}  // namespace testing_support
