// In the browser the saves folder is a copy in memory of what the page keeps
// in IndexedDB; after each write the page is told to store the copy back.
// On the desktop files are on disk when the write returns, and this does nothing.
#pragma once

namespace engine::detail {

void TellPageFilesChanged();

}  // namespace engine::detail
