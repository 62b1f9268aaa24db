/*
 * Decides which local files web pages may be read from, written to and opened. AssetSource checks
 * where a page is read from, WriteDataFile checks where it goes and remembers it, and IsCopiedPage
 * later answers from that memory. Writing and looking up both reduce a path to one canonical form,
 * so different spellings of the same file match. The folder settings and the remembered pages
 * belong to the current runtime.
 */
#include "engine/services/WebFolders.h"

#include <filesystem>
#include <fstream>
#include <set>

#include "engine/core/PathInside.h"
#include "engine/core/Runtime.h"
#include "engine/storage/DataPaths.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// The folders a run's web views may read, and what it copied there.
struct FolderState : RuntimeModule {
    // Empty means not set: the getter then works out the default afresh on each call.
    std::string assetFolder;
    std::string dataFolder;
    std::set<std::string> copied;  // weakly canonical paths
};

FolderState& state() {
    return Runtime::CurrentModule<FolderState>();
}

// Stops at one character so that the root "/" survives; "/data//" becomes "/data".
std::string WithoutTrailingSlash(std::string folder) {
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return folder;
}

// Follows links in the part of the path that exists and keeps the rest, so a file not written yet
// has a canonical form too. An empty result means failure, and callers must treat it as a refusal.
std::string Canonical(const std::string& path) {
    std::error_code error;
    fs::path canonical = fs::weakly_canonical(fs::path(path), error);
    return error ? std::string() : canonical.lexically_normal().string();
}

// Compares text only, so both paths must be canonical already. The separator test matters: "/data"
// contains "/data/a.html" but not "/database/a.html", nor "/data" itself.
bool IsInside(const std::string& path, const std::string& folder) {
    if (folder.empty() || path.size() <= folder.size()) return false;
    return path.compare(0, folder.size(), folder) == 0 && path[folder.size()] == '/';
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Turns each %XX into one byte: %41 gives 4 * 16 + 1 = 65, "A". On false, `out` may hold a partly
// decoded text and must not be used.
bool PercentDecoded(const std::string& text, std::string& out) {
    out.clear();
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        // Both digits must exist: in "a%4" the sign is at 1 and 1 + 2 is not below the size 3, so
        // the text is refused.
        int high = i + 2 < text.size() ? HexValue(text[i + 1]) : -1;
        int low = i + 2 < text.size() ? HexValue(text[i + 2]) : -1;
        if (high < 0 || low < 0) return false;
        out += static_cast<char>(high * 16 + low);
        i += 2;
    }
    // A decoded NUL would cut the path short wherever it is handed on.
    return out.find('\0') == std::string::npos;
}

}  // namespace

std::string WebFolders::assetFolder() {
    if (!state().assetFolder.empty()) return state().assetFolder;
    const Runtime* runtime = Runtime::Current();
    return WithoutTrailingSlash(runtime ? runtime->options().contentRoot : DUNMERE_CONTENT_DIR);
}

std::string WebFolders::dataFolder() {
    if (!state().dataFolder.empty()) return state().dataFolder;
    return WithoutTrailingSlash(UserDataFolder());
}

void WebFolders::SetAssetFolder(const std::string& folder) {
    state().assetFolder = WithoutTrailingSlash(folder);
}

void WebFolders::SetDataFolder(const std::string& folder) {
    state().dataFolder = WithoutTrailingSlash(folder);
}

bool WebFolders::IsSafePageName(const std::string& name, std::string& why) {
    if (name.empty()) {
        why = "the name is empty";
        return false;
    }
    if (name.front() == '/') {
        why = "it is an absolute path";
        return false;
    }
    for (char c : name) {
        // The cast keeps UTF-8 bytes above 0x7f from counting as control characters.
        if (c == '\\' || static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
            why = "it holds a backslash or a control character";
            return false;
        }
    }
    if (name.find("://") != std::string::npos) {
        why = "it is an address, not a name";
        return false;
    }
    // Compares whole path parts, so "a/../b" is refused while "notes..html" passes.
    for (const fs::path& part : fs::path(name)) {
        if (part == "..") {
            why = "it climbs out with \"..\"";
            return false;
        }
    }
    return true;
}

bool WebFolders::AssetSource(const std::string& name, std::string& source, std::string& why) {
    const std::string folder = assetFolder();
    source = folder + "/" + name;
    std::string local = folder;
    // Behind a web address the files are the server's; only a local folder has links to follow.
    if (folder.find("://") != std::string::npos && !PathOfFileUrl(folder, local)) return true;
    // The resolved path serves only as the verdict; the caller gets the joined `source`.
    if (!ResolveInside(local, name, why).empty()) return true;
    source.clear();
    return false;
}

bool WebFolders::WriteDataFile(const std::string& path, const std::vector<uint8_t>& bytes,
                               std::string& error) {
    // The canonical path is used for the check, the write and the record alike, so what was
    // checked is what gets written.
    const std::string target = Canonical(path);
    const std::string folder = Canonical(dataFolder());
    // Checked before any folder is made, so a refused path leaves nothing behind on disk.
    if (target.empty() || !IsInside(target, folder)) {
        error = "'" + path + "' is not inside the data folder " + dataFolder();
        return false;
    }
    std::error_code made;
    fs::create_directories(fs::path(target).parent_path(), made);
    // Tests the error code because create_directories also returns false when the folder already
    // exists.
    if (made) {
        error = "cannot make the folder of '" + path + "': " + made.message();
        return false;
    }
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffer, so a failure at the last moment, such as a full disk, shows in
    // the test below. A failed open shows there too.
    out.close();
    if (!out) {
        error = "cannot write '" + path + "'";
        return false;
    }
    state().copied.insert(target);
    return true;
}

// Links are followed anew at each call, so a copied page since replaced by a link is judged by the
// link's target.
bool WebFolders::IsCopiedPage(const std::string& path) {
    const std::string canonical = Canonical(path);
    return !canonical.empty() && state().copied.count(canonical) > 0;
}

// Drops the record only; the files stay on disk.
void WebFolders::ForgetCopiedPages() {
    state().copied.clear();
}

bool WebFolders::PathOfFileUrl(const std::string& url, std::string& path) {
    constexpr std::string_view scheme = "file://";
    if (url.size() < scheme.size()) return false;
    for (size_t i = 0; i < scheme.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) return false;
    std::string rest = url.substr(scheme.size());
    // Cut before decoding, so an encoded %3F or %23 stays part of the file name.
    rest = rest.substr(0, rest.find_first_of("?#"));
    size_t slash = rest.find('/');
    if (slash == std::string::npos) return false;
    const std::string host = rest.substr(0, slash);
    if (!host.empty() && host != "localhost") return false;
    return PercentDecoded(rest.substr(slash), path);
}

}  // namespace engine
