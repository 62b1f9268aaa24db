#include "engine/core/PathInside.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <system_error>

#include "engine/core/PrintableText.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// Where `relative` leads under `root` when none of its parts is a link, a "." or a "..",
// which is the path as written; empty when that cannot be told part by part.
fs::path PlainPathUnder(const fs::path& root, const fs::path& relative) {
    if (!relative.is_relative() || !relative.has_filename()) return {};
    fs::path at = root;
    bool missing = false;
    for (const fs::path& part : relative) {
        if (part == "." || part == ".." || part.empty()) return {};
        at /= part;
        if (missing) continue;  // below a missing part nothing can be a link
        struct stat info;
        if (::lstat(at.c_str(), &info) != 0) {
            if (errno != ENOENT && errno != ENOTDIR) return {};
            missing = true;
        } else if (S_ISLNK(info.st_mode)) {
            return {};
        }
    }
    return at;
}

}  // namespace

bool ResolvedFolder::ResolveRoot(std::string& why) const {
    if (!_root.empty()) return true;
    std::error_code error;
    fs::path root = fs::weakly_canonical(_folder.empty() ? "." : _folder, error);
    if (error) {
        why = "the folder '" + PrintablePath(_folder) + "' cannot be resolved: " + error.message();
        return false;
    }
    _root = std::move(root);
    return true;
}

std::string ResolvedFolder::Resolve(const std::string& relative, std::string& why) const {
    if (!ResolveRoot(why)) return {};
    if (fs::path plain = PlainPathUnder(_root, relative); !plain.empty()) return plain.string();
    std::error_code error;
    const fs::path full = fs::weakly_canonical(_root / relative, error);
    if (error) {
        why = "it cannot be resolved: " + error.message();
        return {};
    }
    // Part by part, so "/content2/x" does not pass for a path inside "/content".
    auto rootEnd = _root.end();
    if (_root.filename().empty()) --rootEnd;  // a trailing "/"
    if (std::mismatch(_root.begin(), rootEnd, full.begin(), full.end()).first != rootEnd) {
        why = "it leads outside its folder, to '" + full.string() + "'";
        return {};
    }
    return full.string();
}

std::string ResolveInside(const std::string& folder, const std::string& relative,
                          std::string& why) {
    return ResolvedFolder(folder).Resolve(relative, why);
}

}  // namespace engine
