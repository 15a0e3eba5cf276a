#pragma once
// The web build's side of the page it runs in (app/web/shell.html): the browser-driven frame loop, the
// IndexedDB save folder, the page's lifecycle. Natively IsWeb() is false and nothing here is called.
//
// Frames: the browser calls one frame per animation frame; a frame that throws ends the game with the
// page's error message. Saves: the page mounts IndexedDB on SaveFolder() and loads it before main()
// starts; SaveCommitted() (every committed SQLite transaction) writes the folder back once the commit
// has returned, so a clear is in IndexedDB even when the tab is closed right after it. Lifecycle: a
// hidden page is paused at once, from the browser's event, because a hidden page gets no frames.

#include <functional>
#include <string>

class Engine;

namespace WebPage {

constexpr bool IsWeb() {
#if defined(__EMSCRIPTEN__)
    return true;
#else
    return false;
#endif
}

// The folder the page keeps in IndexedDB.
std::string SaveFolder();

// Hands the frame loop of `engine` to the browser: `frame` runs once per animation frame until it returns
// false; `failed` ends the run when a frame throws. Returns at once. The page's lifecycle and what its
// tests read back are `engine`'s from here on (the page calls in without saying which engine it means).
void RunFrames(Engine& engine, std::function<bool()> frame, std::function<int(const std::string& reason)> failed);

// A transaction of save.db has been committed: the save folder goes back to IndexedDB.
void SaveCommitted();

// The first frame has been shown: the page takes its loading cover away.
void FirstFrameShown();

}  // namespace WebPage
