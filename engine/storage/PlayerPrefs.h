// The preferences game code reads and writes, forwarding to the store the current runtime
// was given.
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

    // The store of the current runtime (of the calling thread when none is current), not
    // owned; null detaches it (e.g. before the store is destroyed).
    static void SetStore(PrefsStore* store);
    // The runtime's own store, else the thread's, else null.
    static PrefsStore* Store();
    // The store in use: Store(), else an in-memory one of the run so nothing crashes.
    static PrefsStore& Active();
};

}  // namespace engine
