#include "engine/core/PathInside.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "engine/core/PrintableText.h"

namespace engine {

namespace fs = std::filesystem;

std::string ResolveInside(const std::string& folder, const std::string& relative,
                          std::string& why) {
    std::error_code error;
    const fs::path root = fs::weakly_canonical(folder.empty() ? "." : folder, error);
    if (error) {
        why = "the folder '" + PrintablePath(folder) + "' cannot be resolved: " + error.message();
        return {};
    }
    const fs::path full = fs::weakly_canonical(fs::path(folder) / relative, error);
    if (error) {
        why = "it cannot be resolved: " + error.message();
        return {};
    }
    // Part by part, so "/content2/x" does not pass for a path inside "/content".
    auto rootEnd = root.end();
    if (!root.empty() && root.filename().empty()) --rootEnd;  // a trailing "/"
    if (std::mismatch(root.begin(), rootEnd, full.begin(), full.end()).first != rootEnd) {
        why = "it leads outside its folder, to '" + full.string() + "'";
        return {};
    }
    return full.string();
}

}  // namespace engine
