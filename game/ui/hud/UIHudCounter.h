// What the HUD's number counters share: the text is written only when the
// watched value changes, so an authored text stays until the first change.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/data/Reflect.h"
#include "engine/ui/Text.h"

namespace Quillon::Dunmere {

class UIHudCounter : public engine::Component {
public:
    // Writes `value` as a plain decimal integer when it differs from the last one written.
    void ShowCount(int value);
    // Writes "value/total" when either differs from the last pair written; with a
    // total of 0 (nothing known to count against) the value alone.
    void ShowCount(int value, int total);
    int Counter() const { return _counter; }
    // The text the count is written into: numbers, which no translation touches.
    engine::Text* CountedText() const { return CountText(); }

    static void Reflect(engine::TypeBuilder<UIHudCounter>& t);

protected:
    UIHudCounter() = default;
    virtual engine::Text* CountText() const = 0;
    virtual const char* CountTextField() const = 0;
    // A missing source or text is a scene mistake: said once, not every frame.
    void ReportOnce(const char* what);

    int _counter = 0;
    // The total of the last "value/total" written.
    int _total = 0;

private:
    void Write(const std::string& shown, int value, int total);

    bool _reported = false;
};

}  // namespace Quillon::Dunmere
