/*
 * Judges an address by its scheme and, for a local file, by whether WebFolders remembers copying
 * it. The answer is a reason to show, with empty text meaning yes.
 */
#include "engine/services/WebNavigation.h"

#include <cctype>
#include <string_view>

#include "engine/services/WebFolders.h"

namespace engine {
namespace {

// `prefix` must be lower case, since only `text` is lowered.
bool StartsWithNoCase(const std::string& text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

}  // namespace

bool WebNavigation::IsWebAddress(const std::string& url) {
    return StartsWithNoCase(url, "http://") || StartsWithNoCase(url, "https://");
}

std::string WebNavigation::Refusal(const std::string& url) {
    if (IsWebAddress(url)) return {};
    // Matches "file:" without slashes, so a malformed "file:/x" gets the file address reason
    // below.
    if (!StartsWithNoCase(url, "file:"))
        return "Refused to open " + url + ": only http, https and the game's copied pages open";
    std::string path;
    if (!WebFolders::PathOfFileUrl(url, path))
        return "Refused to open " + url + ": not a local file address";
    if (!WebFolders::IsCopiedPage(path))
        return "Refused to open " + url + ": not a page copied to " + WebFolders::dataFolder();
    return {};
}

}  // namespace engine
