/*
 * Makes uniquely named folders for tests and fills them with files written by hand or taken from
 * the shipped content. FreshDir hands each folder it makes to TestFolders, which removes it later,
 * so TempContent needs no destructor of its own.
 */
#include "support/TestContent.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <fstream>

namespace testing_support {

// mkdtemp, so two folders of one name in one process (two fixtures, a test
// that makes a second) never share, or wipe, each other's files.
std::filesystem::path FreshDir(const std::string& name, FolderLife life) {
    // An unset and an empty variable both fall back to the system temp folder.
    const char* base = std::getenv("DUNMERE_TEST_TMP");
    std::filesystem::path root = base != nullptr && *base != '\0'
                                     ? base
                                     : std::filesystem::temp_directory_path() / "dunmere-tests";
    std::filesystem::create_directories(root);
    // mkdtemp overwrites the six X's in place, so afterwards `pattern` holds the real path:
    // "prefs-XXXXXX" may become "prefs-a1B2c3".
    std::string pattern = (root / (name + "-XXXXXX")).string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        ADD_FAILURE() << "mkdtemp failed in " << root;
        return pattern;
    }
    TestFolders::Program().Adopt(pattern, life);
    return pattern;
}

void WriteText(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

void MirrorShippedFolder(const std::filesystem::path& from, const std::filesystem::path& to) {
    namespace fs = std::filesystem;
    // With an error code a refused hard link, for instance across file systems, does not throw but
    // leads to the plain copy below.
    std::error_code linked;
    fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::create_hard_links, linked);
    if (!linked) return;
    // The failed attempt may have left some files, and a copy without an overwrite option fails on
    // existing ones. `to` must therefore hold nothing else worth keeping.
    fs::remove_all(to);
    fs::copy(from, to, fs::copy_options::recursive);
}

TempContent::TempContent(const std::string& name, FolderLife life) : _root(FreshDir(name, life)) {}

void TempContent::Write(const std::string& relativePath, const std::string& text) const {
    std::filesystem::path p = _root / relativePath;
    // An output stream creates no folders, so "scenes/S.json" needs "scenes" made first.
    std::filesystem::create_directories(p.parent_path());
    WriteText(p, text);
}

// Overwrites files of the same name, so call it before writing a test's own changes.
void TempContent::CopyShippedContent() const {
    std::filesystem::copy(DUNMERE_CONTENT_DIR, _root,
                          std::filesystem::copy_options::recursive |
                              std::filesystem::copy_options::overwrite_existing);
}

}  // namespace testing_support
