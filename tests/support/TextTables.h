// Language tables written for a test, in the form the game reads from content/texts/.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "support/TestContent.h"

namespace testing_support {

// The five languages' names, in the order of the game's languages, as the tables name them.
extern const char* const kLanguageNames[5];
// The tables' file names in that order ("texts/en.json" ...).
extern const char* const kTableFiles[5];

// Key to its words in the five languages, English first; a missing or empty word leaves the
// key out of that language's table.
using TableTexts = std::map<std::string, std::vector<std::string>>;

// Writes the five tables of `texts` into `content`.
void WriteTextTables(const TempContent& content, const TableTexts& texts);

}  // namespace testing_support
