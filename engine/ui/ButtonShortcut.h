// A key that presses a button, for buttons a player without a pointer reaches
// by a key of their own (the back key on a skip button, say).
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/data/Reflect.h"

namespace engine {

class ButtonShortcut : public Component {
public:
    const std::string& key() const { return _key; }
    void SetKey(const std::string& key) { _key = key; }

    void Update() override;

    static void Reflect(TypeBuilder<ButtonShortcut>& t);

private:
    std::string _key = "Escape";
    bool _reported = false;
};

}  // namespace engine
