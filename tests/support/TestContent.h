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

// The shipped folder `from` as a folder of its own at `to`: the game refuses a link that
// leads out of its content folder, so the files are hard links where the file system
// allows (as quick as one link to the folder), else copies. A hard link is the shipped
// file itself: write beside what it mirrors, never into it.
void MirrorShippedFolder(const std::filesystem::path& from, const std::filesystem::path& to);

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
