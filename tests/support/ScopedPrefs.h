// An in-memory preferences store that is the current one for a test's life.
#pragma once

#include <memory>

#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/PrefsStore.h"

namespace testing_support {

class ScopedPrefs {
public:
    ScopedPrefs() : _store(engine::PrefsStore::OpenInMemory()) {
        engine::PlayerPrefs::SetStore(_store.get());
    }
    ~ScopedPrefs() { engine::PlayerPrefs::SetStore(nullptr); }
    engine::PrefsStore& Store() { return *_store; }

private:
    std::unique_ptr<engine::PrefsStore> _store;
};

}  // namespace testing_support
