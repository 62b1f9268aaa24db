// A text that shows the current language and can be told to show it again
// after the language changed.
#pragma once

namespace Quillon::Dunmere {

class IRefreshText {
public:
    virtual ~IRefreshText() = default;
    virtual void RefreshText() = 0;
};

}  // namespace Quillon::Dunmere
