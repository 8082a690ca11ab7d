#pragma once
// The save in the browser: its folder is kept in the browser's IndexedDB
// (IDBFS, mounted and read back by the page before the game starts), and what
// SQLite writes lands first in the page's memory. Flush() starts copying it to
// IndexedDB; a flush asked for while one is under way is run right after it,
// so every write the game commits reaches the browser's storage. On the
// desktop the file is on disk already and Flush() does nothing.

namespace swish::BrowserStorage {

void Flush();

}  // namespace swish::BrowserStorage
