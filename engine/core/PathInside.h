// Finds where a path given inside a folder really leads once every link on the
// way is followed, so a link inside the game's content cannot hand the game a
// file from anywhere else on the machine.
#pragma once

#include <filesystem>
#include <string>

namespace engine {

// A folder whose own place is resolved once, so that a path looked up in it costs only
// a look at each of its own parts: the content folder answers hundreds at a start.
class ResolvedFolder {
public:
    explicit ResolvedFolder(std::string folder) : _folder(std::move(folder)) {}
    const std::string& folder() const { return _folder; }
    // The resolved path of `relative` under the folder (which need not exist yet past
    // the folder); empty, with `why` saying so, when it leads outside the folder or
    // cannot be resolved (a loop of links, say). Never throws.
    std::string Resolve(const std::string& relative, std::string& why) const;

private:
    bool ResolveRoot(std::string& why) const;

    std::string _folder;
    mutable std::filesystem::path _root;  // empty until resolved
};

// The same for a folder looked at once.
std::string ResolveInside(const std::string& folder, const std::string& relative, std::string& why);

}  // namespace engine
