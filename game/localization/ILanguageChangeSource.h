// What a localized text needs of the menu where the player changes the language:
// the list it signs up to be refreshed by. The main menu implements it and binds itself.
#pragma once

#include "engine/core/Action.h"
#include "engine/core/Runtime.h"

namespace Quillon::Dunmere {

class ILanguageChangeSource {
public:
    // The bound source, or null in a scene without one.
    static ILanguageChangeSource* Current() { return CurrentSlot(); }

    // Called, in the order they signed up, each time the language changes.
    virtual engine::Action<>& LanguageChangedAction() = 0;

protected:
    ILanguageChangeSource() = default;
    virtual ~ILanguageChangeSource() { ReleaseCurrent(this); }
    // The last bound source takes the slot, as unique instances do on creation.
    static void BindCurrent(ILanguageChangeSource* source) { CurrentSlot() = source; }
    static void ReleaseCurrent(const ILanguageChangeSource* source) {
        if (CurrentSlot() == source) CurrentSlot() = nullptr;
    }

private:
    // Bound per runtime, so a second game in the process has its own.
    static ILanguageChangeSource*& CurrentSlot() {
        return engine::RunLocal<ILanguageChangeSource*, ILanguageChangeSource>();
    }
};

}  // namespace Quillon::Dunmere
