/*
 * Carries calls between the game and the script of the page in both directions. Calls from the
 * page arrive at the exported C functions, which hand them to the handlers kept in one global;
 * calls to the page leave through the EM_JS functions, wrapped by the public functions at the end.
 * Connect stores the handlers and then publishes them to the page as window.zorbel. Answers go
 * back through one shared string, so each is valid until the next is written.
 */
#include "engine/platform/web/web_page.h"

#include <cstdlib>
#include <emscripten/emscripten.h>
#include <utility>

namespace {

engine::web_page::PageHandlers g_handlers;
std::string g_lastAnswer;  // stays alive while the page copies it
bool g_firstFrameMarked = false;

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void zorbel_page_message(const char* json)
{
    if (g_handlers.message && json) g_handlers.message(json);
}

EMSCRIPTEN_KEEPALIVE const char* zorbel_page_dump()
{
    // The page copies this text at once with UTF8ToString; the next dump or locate overwrites it.
    g_lastAnswer = g_handlers.dump ? g_handlers.dump() : std::string("{}");
    return g_lastAnswer.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* zorbel_page_locate(const char* path)
{
    g_lastAnswer = g_handlers.locate && path ? g_handlers.locate(path) : std::string("null");
    return g_lastAnswer.c_str();
}

}  // extern "C"

// clang-format off
EM_JS(char*, zorbel_js_query, (), {
    const search = window.location.search;
    const text = search.startsWith("?") ? search.substring(1) : search;
    const size = lengthBytesUTF8(text) + 1;
    const block = _malloc(size);
    stringToUTF8(text, block, size);
    return block;
});
EM_JS(int, zorbel_js_has_host, (), {
    return (window.zorbelHost && typeof window.zorbelHost.call === 'function') ? 1 : 0;
});
EM_JS(void, zorbel_js_call_host, (const char* json), {
    try { window.zorbelHost.call(UTF8ToString(json)); } catch (e) { console.error('zorbelHost.call failed:', e); }
});
// Publishes the exported functions as window.zorbel, then sends the queued messages in order. The
// handler of locate answers in drawing-buffer pixels: with a devicePixelRatio of 2, [200, 100]
// reaches the page as [100, 50].
EM_JS(void, zorbel_js_connect, (), {
    const z = window.zorbel = window.zorbel || {};
    const send = (json) => {
        const text = typeof json === 'string' ? json : JSON.stringify(json);
        const size = lengthBytesUTF8(text) + 1;
        const block = _malloc(size);
        stringToUTF8(text, block, size);
        _zorbel_page_message(block);
        _free(block);
    };
    const pending = Array.isArray(z.pending) ? z.pending : [];
    z.pending = [];
    z.message = send;
    z.dump = () => UTF8ToString(_zorbel_page_dump());
    z.locate = (path) => {
        const text = String(path);
        const size = lengthBytesUTF8(text) + 1;
        const block = _malloc(size);
        stringToUTF8(text, block, size);
        const at = JSON.parse(UTF8ToString(_zorbel_page_locate(block)));
        _free(block);
        return at ? [at[0] / window.devicePixelRatio, at[1] / window.devicePixelRatio] : null;
    };
    for (const json of pending) send(json);
});
EM_JS(void, zorbel_js_mark_first_frame, (), {
    const z = window.zorbel = window.zorbel || {};
    z.firstFrameMs = performance.now();
});
EM_JS(void, zorbel_js_reload, (), { window.location.reload(); });
// clang-format on

namespace engine::web_page {

std::string QueryString()
{
    char* block = zorbel_js_query();
    // Copied first, because the block comes from the script's _malloc and is freed here.
    std::string text = block ? block : "";
    std::free(block);
    return text;
}

bool HasHost() { return zorbel_js_has_host() != 0; }

void CallHost(const std::string& json) { zorbel_js_call_host(json.c_str()); }

void Connect(PageHandlers handlers)
{
    // Must come before the connect step, which delivers the queued messages before it returns;
    // with no message handler set they would be dropped.
    g_handlers = std::move(handlers);
    zorbel_js_connect();
}

void MarkFirstFrame()
{
    if (g_firstFrameMarked) return;
    g_firstFrameMarked = true;
    zorbel_js_mark_first_frame();
}

void Reload() { zorbel_js_reload(); }

}  // namespace engine::web_page
