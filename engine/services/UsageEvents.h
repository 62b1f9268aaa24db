// Records what the player does (levels, tutorial steps, custom moments) into the preferences
// database and into a list the scenario report reads back.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/storage/PrefsStore.h"

namespace engine {

class UsageEvents {
public:
    using Fields = std::vector<std::pair<std::string, std::string>>;

    static void LevelStart(const std::string& levelName);
    static void LevelComplete(const std::string& levelName);
    static void LevelFail(const std::string& levelName);
    // A tutorial id, when given, names which moment of the tutorial it was.
    static void TutorialStart(const std::string& tutorialId = {});
    static void TutorialStep(int step);
    static void TutorialComplete(const std::string& tutorialId = {});
    static void TutorialSkip(const std::string& tutorialId = {});
    // Data fields follow "name" in the event's JSON object, as string values.
    static void Custom(const std::string& name, const Fields& data = {});

    // Kept for the scenario report, per runtime, like the muting.
    static const std::vector<UsageEventRecord>& Recorded();
    static void ClearRecorded();
    // While muted nothing is recorded anywhere: a replay plays the game again
    // without the player having played it.
    static void SetMuted(bool muted);
    static bool Muted();

    // A JSON object of string fields, escaped so any text is safe to store.
    static std::string ToJson(const Fields& fields);

private:
    static void Record(const std::string& kind, const std::string& dataJson);
    static std::vector<UsageEventRecord>& List();
};

}  // namespace engine
