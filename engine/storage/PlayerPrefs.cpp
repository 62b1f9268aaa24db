#include "engine/storage/PlayerPrefs.h"

#include <atomic>
#include <memory>
#include <mutex>

#include "engine/core/Log.h"

namespace engine {
namespace {

std::atomic<PrefsStore*> gStore{nullptr};
// Cleared whenever the store changes, so each stretch without a store is reported once.
std::atomic<bool> gReportedMissingStore{false};

PrefsStore& FallbackStore() {
    static std::once_flag once;
    static std::unique_ptr<PrefsStore> store;
    std::call_once(once, [] { store = PrefsStore::OpenInMemory(); });
    return *store;
}

}  // namespace

void PlayerPrefs::SetStore(PrefsStore* store) {
    gStore = store;
    gReportedMissingStore = false;
}

PrefsStore* PlayerPrefs::Store() {
    return gStore;
}

PrefsStore& PlayerPrefs::Active() {
    if (PrefsStore* store = gStore) return *store;
    if (!gReportedMissingStore.exchange(true)) {
        Debug::LogError("PlayerPrefs used before a store was opened");
    }
    return FallbackStore();
}

int PlayerPrefs::GetInt(const std::string& key, int defaultValue) {
    return Active().GetInt(key, defaultValue);
}

void PlayerPrefs::SetInt(const std::string& key, int value) {
    Active().SetInt(key, value);
}

std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
    return Active().GetString(key, defaultValue);
}

void PlayerPrefs::SetString(const std::string& key, const std::string& value) {
    Active().SetString(key, value);
}

bool PlayerPrefs::HasKey(const std::string& key) {
    return Active().HasKey(key);
}

void PlayerPrefs::Checkpoint() {
    Active().Checkpoint();
}

bool PlayerPrefs::CannotSave() {
    return Active().cannotSave();
}

}  // namespace engine
