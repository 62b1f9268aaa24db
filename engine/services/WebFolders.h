// The two folders web pages live in: the game's content folder, read only,
// where pages ship, and the user's data folder, where they are copied to
// before a web view opens them. The web view follows a file:// address only
// to a page copied here in this run.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class WebFolders {
public:
    // The current runtime's content folder, unless set; may be a URL ("file:///…").
    static std::string assetFolder();
    // The user's data folder, unless set; without a trailing "/".
    static std::string dataFolder();
    // Empty puts the default back.
    static void SetAssetFolder(const std::string& folder);
    static void SetDataFolder(const std::string& folder);

    // Whether `name` stays inside the folder it is joined to: not empty, not absolute, no
    // ".." part, no "://" and no backslash or control character. `why` says what is wrong.
    static bool IsSafePageName(const std::string& name, std::string& why);
    // Where the page file `name` is read from: the asset folder joined with it. In a folder
    // on this machine (also one given as a file:// address) it must still lie inside that
    // folder once links are followed; false with `why` otherwise.
    static bool AssetSource(const std::string& name, std::string& source, std::string& why);
    // Writes `bytes` over `path`, which must lie in the data folder, making its folders,
    // and remembers the file as a copied page. False with `error` set otherwise.
    static bool WriteDataFile(const std::string& path, const std::vector<uint8_t>& bytes,
                              std::string& error);
    // Whether `path` (absolute) is a page written by WriteDataFile in this run.
    static bool IsCopiedPage(const std::string& path);
    static void ForgetCopiedPages();

    // The path a file:// address names, its query and fragment dropped and %XX decoded;
    // false for any other address or a host other than none or "localhost".
    static bool PathOfFileUrl(const std::string& url, std::string& path);
};

}  // namespace engine
