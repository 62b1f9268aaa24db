// The preferences game code reads and writes, forwarding to the store the runtime opened.
#pragma once

#include <string>

#include "engine/storage/PrefsStore.h"

namespace engine {

class PlayerPrefs {
public:
    static int GetInt(const std::string& key, int defaultValue = 0);
    static void SetInt(const std::string& key, int value);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static void SetString(const std::string& key, const std::string& value);
    static bool HasKey(const std::string& key);
    // Keeps what is saved now as the copy a damaged file is restored from (the game takes
    // one at each completed level).
    static void Checkpoint();
    // Whether this session's progress is kept only in memory because the preferences file
    // cannot be written; the game tells the player so.
    static bool CannotSave();

    // The runtime owns the store; null detaches it (e.g. before the store is destroyed).
    static void SetStore(PrefsStore* store);
    static PrefsStore* Store();
    // The store in use: the one set, else a process-wide in-memory one so nothing crashes.
    static PrefsStore& Active();
};

}  // namespace engine
