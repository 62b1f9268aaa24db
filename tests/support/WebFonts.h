// The web build's font cuts made for a test by tools/web/subset-fonts, run as
// the build runs it, so the tests see exactly the files the page is given.
#pragma once

#include <string>
#include <vector>

namespace testing_support {

// Runs subset-fonts with `args`; its exit status, and what it printed in `output`.
int RunSubsetFonts(const std::vector<std::string>& args, std::string* output = nullptr);
// Cuts the fonts of the content in `content` into `folder`; a failed cut fails the test.
void CutFonts(const std::string& content, const std::string& folder);
// A scene of one Text translated by a UITextTranslator into `words`, a JSON list
// of its five translations in the languages' order (English first).
std::string TranslatedTextScene(const std::string& words);

}  // namespace testing_support
