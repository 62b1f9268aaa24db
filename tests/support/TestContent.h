// Test fixtures that write a small content folder on disk, so loader tests
// exercise the same files and paths as the game.
#pragma once

#include <filesystem>
#include <string>

#include "support/TestFolders.h"

namespace testing_support {

// A fresh, empty folder of its own under the test temp root, named after `name`;
// removed when the test making it ends (kept when it failed), or with the process.
std::filesystem::path FreshDir(const std::string& name, FolderLife life = FolderLife::Test);
// Writes `text` to `path` byte for byte, replacing what was there.
void WriteText(const std::filesystem::path& path, const std::string& text);

class TempContent {
public:
    explicit TempContent(const std::string& name, FolderLife life = FolderLife::Test);
    void Write(const std::string& relativePath, const std::string& text) const;
    // Copies the game's own content in, for tests that add to it or change it.
    void CopyShippedContent() const;
    std::string Root() const { return _root.string(); }

private:
    std::filesystem::path _root;
};

}  // namespace testing_support
