#include "engine/storage/PlayerPrefs.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {
namespace {

// The store a run reads and writes. A store set while no runtime is current belongs to the
// thread and serves every runtime on it that has none of its own (tests and tools open one
// before their runtime).
struct PrefsSlot : RuntimeModule {
    PrefsStore* store = nullptr;
    // Cleared whenever the store changes, so each stretch without a store is reported once.
    bool reportedMissing = false;
    std::unique_ptr<PrefsStore> fallback;
};

PrefsSlot& ThreadSlot() {
    return Runtime::ThreadModule<PrefsSlot>();
}

PrefsSlot& CurrentSlot() {
    return Runtime::CurrentModule<PrefsSlot>();
}

}  // namespace

void PlayerPrefs::SetStore(PrefsStore* store) {
    PrefsSlot& slot = CurrentSlot();
    slot.store = store;
    slot.reportedMissing = false;
}

PrefsStore* PlayerPrefs::Store() {
    if (PrefsStore* own = CurrentSlot().store) return own;
    return ThreadSlot().store;
}

PrefsStore& PlayerPrefs::Active() {
    if (PrefsStore* store = Store()) return *store;
    PrefsSlot& slot = CurrentSlot();
    if (!slot.reportedMissing) {
        slot.reportedMissing = true;
        Debug::LogError("PlayerPrefs used before a store was opened");
    }
    // Nothing crashes for want of a store; what is written there is forgotten with the run.
    if (!slot.fallback) slot.fallback = PrefsStore::OpenInMemory();
    return *slot.fallback;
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
