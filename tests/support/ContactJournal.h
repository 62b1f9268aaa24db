// A component that writes the contact callbacks it receives into a shared
// journal ("Ball.Enter(Floor)").
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"

namespace testing_support {

// It keeps the last normal and can run a test's action inside a callback.
class ContactJournal : public engine::Component {
public:
    // One journal serves all instances, so entries from different objects stand in the order they
    // arrived. It lasts as long as the process, and lines from an earlier test remain until they
    // are cleared.
    static std::vector<std::string>& Journal() {
        static std::vector<std::string> journal;
        return journal;
    }

    std::string label;
    engine::Vector2 lastNormal;
    std::function<void(const engine::Collision2D&)> onEnter;
    std::function<void(engine::Collider2D&)> onTriggerEnter;

    void OnCollisionEnter2D(const engine::Collision2D& c) override {
        // Noted first, so the journal and lastNormal are up to date when the action runs, and
        // whatever the action causes is written after this line.
        Note("Enter", c);
        if (onEnter) onEnter(c);
    }
    void OnCollisionStay2D(const engine::Collision2D& c) override { Note("Stay", c); }
    void OnCollisionExit2D(const engine::Collision2D& c) override { Note("Exit", c); }
    void OnTriggerEnter2D(engine::Collider2D& other) override {
        NoteTrigger("TriggerEnter", other);
        if (onTriggerEnter) onTriggerEnter(other);
    }
    void OnTriggerExit2D(engine::Collider2D& other) override { NoteTrigger("TriggerExit", other); }

private:
    std::string Me() const { return label.empty() ? name() : label; }
    void Note(const char* what, const engine::Collision2D& c) {
        // Enter, Stay and Exit all overwrite this, so it belongs to the latest collision callback.
        // Triggers leave it unchanged.
        lastNormal = c.normal();
        // A collision can come without a game object, which is then written as "?".
        std::string other = c.gameObject() ? c.gameObject()->name() : "?";
        Journal().push_back(Me() + "." + what + "(" + other + ")");
    }
    void NoteTrigger(const char* what, engine::Collider2D& other) {
        Journal().push_back(Me() + "." + what + "(" + other.gameObject().name() + ")");
    }
};

}  // namespace testing_support
