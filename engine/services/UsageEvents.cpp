/*
 * Turns gameplay moments into small JSON objects and files each one twice: in a list held by the
 * current runtime and in the active preferences store. The level, tutorial and custom methods
 * differ only in the kind and payload they build; they all end in Record, where muting is applied.
 * The list and the mute flag sit together in a runtime module, so an event belongs to whichever
 * runtime is current when it is recorded.
 */
#include "engine/services/UsageEvents.h"

#include <cstdio>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/storage/PlayerPrefs.h"

namespace engine {
namespace {

// Appends `text` to `out` as a quoted JSON string. Bytes from 0x20 up, apart from the quote and
// the backslash, are copied unchanged, so UTF-8 text passes through as it is.
void AppendJsonString(std::string& out, const std::string& text) {
    out += '"';
    for (char c : text) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            default:
                // Where char is signed, a UTF-8 byte such as 0xC3 is negative; without the cast it
                // would count as a control character.
                if (static_cast<unsigned char>(c) < 0x20) {
                    char escaped[8];
                    std::snprintf(escaped, sizeof(escaped), "\\u%04x", static_cast<unsigned>(c));
                    out += escaped;
                } else {
                    out += c;
                }
        }
    }
    out += '"';
}

std::string LevelJson(const std::string& levelName) {
    return UsageEvents::ToJson({{"level", levelName}});
}

std::string TutorialJson(const std::string& tutorialId) {
    // An absent id gives an empty object instead of a field with an empty value.
    if (tutorialId.empty()) return "{}";
    return UsageEvents::ToJson({{"tutorial_id", tutorialId}});
}

}  // namespace

std::string UsageEvents::ToJson(const Fields& fields) {
    std::string out = "{";
    for (const auto& [key, value] : fields) {
        // `out` holds just the opening brace before the first field, so a length above 1 means a
        // comma is due.
        if (out.size() > 1) out += ',';
        AppendJsonString(out, key);
        out += ':';
        AppendJsonString(out, value);
    }
    return out + "}";
}

void UsageEvents::LevelStart(const std::string& levelName) {
    Record("level_start", LevelJson(levelName));
}

void UsageEvents::LevelComplete(const std::string& levelName) {
    Record("level_complete", LevelJson(levelName));
}

void UsageEvents::LevelFail(const std::string& levelName) {
    Record("level_fail", LevelJson(levelName));
}

void UsageEvents::TutorialStart(const std::string& tutorialId) {
    Record("tutorial_start", TutorialJson(tutorialId));
}

void UsageEvents::TutorialStep(int step) {
    // Built by hand because ToJson would quote the number: step 3 is stored as {"step":3}.
    Record("tutorial_step", "{\"step\":" + std::to_string(step) + "}");
}

void UsageEvents::TutorialComplete(const std::string& tutorialId) {
    Record("tutorial_complete", TutorialJson(tutorialId));
}

void UsageEvents::TutorialSkip(const std::string& tutorialId) {
    Record("tutorial_skip", TutorialJson(tutorialId));
}

void UsageEvents::Custom(const std::string& name, const Fields& data) {
    // The event's own name goes in first and the data fields follow in the caller's order.
    Fields fields{{"name", name}};
    for (const auto& field : data) {
        // A second "name" would make the object ambiguous to whoever reads it.
        if (field.first == "name") {
            // This comes before Record looks at the mute flag, so the error line appears in a
            // muted run too.
            Debug::LogError("Usage event '" + name +
                            "' has a data field called 'name'; dropped it");
            continue;
        }
        fields.push_back(field);
    }
    Record("custom", ToJson(fields));
}

// The reference is to the live list: later events extend it and ClearRecorded empties it, so copy
// it to keep a snapshot.
const std::vector<UsageEventRecord>& UsageEvents::Recorded() {
    return List();
}

// Empties the runtime's list only; the preferences store is not touched.
void UsageEvents::ClearRecorded() {
    List().clear();
}

namespace {
// What a run has recorded, and whether it records at all; each runtime has its own.
struct UsageRecord : RuntimeModule {
    std::vector<UsageEventRecord> recorded;
    bool muted = false;
};

bool& MutedFlag() {
    return Runtime::CurrentModule<UsageRecord>().muted;
}
}  // namespace

void UsageEvents::SetMuted(bool muted) {
    MutedFlag() = muted;
}

bool UsageEvents::Muted() {
    return MutedFlag();
}

// The mute test comes before both writes, so the list and the store either both get the event or
// both miss it.
void UsageEvents::Record(const std::string& kind, const std::string& dataJson) {
    if (MutedFlag()) return;
    List().push_back({kind, dataJson});
    PlayerPrefs::Active().RecordEvent(kind, dataJson);
}

std::vector<UsageEventRecord>& UsageEvents::List() {
    return Runtime::CurrentModule<UsageRecord>().recorded;
}

}  // namespace engine
