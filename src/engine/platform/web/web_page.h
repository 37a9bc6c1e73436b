#pragma once
// The page around the browser build: its address, the host it may define,
// and the `window.zorbel` object through which the page (and its tests) talk
// to the game.
//
//   window.zorbelHost.call(json)   defined by the page before the game starts:
//                                  receives every app-to-host message
//   window.zorbel.message(json)    a host-to-app message (queued by the page
//                                  until the game is running)
//   window.zorbel.dump()           the automation's state line, as a string
//   window.zorbel.locate(path)     where a UI object is, [x, y] in CSS pixels
//                                  of the page (null when it is not showing),
//                                  for tests to aim real touches at
//   window.zorbel.firstFrameMs     navigation start to the first drawn frame
#include <functional>
#include <string>

namespace engine::web_page {

// The query string without its '?', still URL-encoded.
std::string QueryString();
// True when the page defined window.zorbelHost.call.
bool HasHost();
void CallHost(const std::string& json);
struct PageHandlers {
    std::function<void(const std::string& json)> message;
    std::function<std::string()> dump;
    // The JSON text of the point in drawing-buffer pixels, or "null".
    std::function<std::string(const std::string& path)> locate;
};
// Connects window.zorbel to the game, and delivers the messages the page sent before.
void Connect(PageHandlers handlers);
// Sets window.zorbel.firstFrameMs, once.
void MarkFirstFrame();
// Loads the page again (the game starts afresh from the saved progress).
void Reload();

}  // namespace engine::web_page
