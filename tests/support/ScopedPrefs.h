// A preferences store that is the current one for a test's life: in memory, or one
// session of the game on a file, opened at the start and closed at the end as the game does.
#pragma once

#include <memory>
#include <string>

#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/PrefsStore.h"

namespace testing_support {

class ScopedPrefs {
public:
    ScopedPrefs() : _store(engine::PrefsStore::OpenInMemory()) {
        engine::PlayerPrefs::SetStore(_store.get());
    }
    explicit ScopedPrefs(const std::string& file) : _store(engine::PrefsStore::OpenFile(file)) {
        engine::PlayerPrefs::SetStore(_store.get());
    }
    ~ScopedPrefs() { engine::PlayerPrefs::SetStore(nullptr); }
    engine::PrefsStore& Store() { return *_store; }

private:
    std::unique_ptr<engine::PrefsStore> _store;
};

}  // namespace testing_support
