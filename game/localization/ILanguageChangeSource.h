// What a localized text needs of the menu where the player changes the language:
// the list it signs up to be refreshed by. The main menu implements it and binds itself.
#pragma once

#include "engine/core/Action.h"

namespace Quillon::Dunmere {

class ILanguageChangeSource {
public:
    // The bound source, or null in a scene without one.
    static ILanguageChangeSource* Current() { return _current; }

    // Called, in the order they signed up, each time the language changes.
    virtual engine::Action<>& LanguageChangedAction() = 0;

protected:
    ILanguageChangeSource() = default;
    virtual ~ILanguageChangeSource() { ReleaseCurrent(this); }
    // The last bound source takes the slot, as unique instances do on creation.
    static void BindCurrent(ILanguageChangeSource* source) { _current = source; }
    static void ReleaseCurrent(const ILanguageChangeSource* source) {
        if (_current == source) _current = nullptr;
    }

private:
    static inline ILanguageChangeSource* _current = nullptr;
};

}  // namespace Quillon::Dunmere
