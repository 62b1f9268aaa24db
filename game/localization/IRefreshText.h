// A text that can show the current language again on request; the main
// menu calls every registered one when the player changes the language.
#pragma once

namespace Quillon::Dunmere {

class IRefreshText {
public:
    virtual ~IRefreshText() = default;
    virtual void RefreshText() = 0;
};

}  // namespace Quillon::Dunmere
