// zorbel in a browser: the options come from the page's address, the frames
// from the browser's animation frames, the host from the page when it defines
// one (else the built-in stand-in), and the page can read the state line.
#include <emscripten/emscripten.h>
#include <memory>

#include "bridge/mirelo_bridge.h"
#include "bridge/mirelo_plat_page.h"
#include "bridge/native_messages.h"
#include "engine/core/log.h"
#include "engine/platform/web/web_page.h"
#include "engine/ui/ui_find.h"
#include "main/game_session.h"
#include "main/query_options.h"

namespace {

std::unique_ptr<Zorbel::GameSession> g_session;
void AfterFrame() { engine::web_page::MarkFirstFrame(); }

void Frame()
{
    if (g_session && !g_session->Step()) {
        g_session->Finish();
        g_session.reset();
        emscripten_cancel_main_loop();
    }
}

}  // namespace

int main()
{
    Zorbel::QueryOptions query = Zorbel::ParseQueryOptions(engine::web_page::QueryString());
    for (const std::string& warning : query.warnings) engine::Log::Warning(warning);

    Zorbel::GameSession::Hooks hooks;
    // Nothing closes on the web: leaving the game shows its start screen again.
    hooks.exit = [] { engine::web_page::Reload(); };
    if (engine::web_page::HasHost()) {
        engine::Log::Info("Host: the page's zorbelHost");
        hooks.createHost = [] { return std::make_unique<Mirelo::MireloPlatPage>(engine::web_page::CallHost); };
    }
    hooks.keepHostCalls = true;
    hooks.afterFrame = AfterFrame;
    g_session = std::make_unique<Zorbel::GameSession>(query.options, std::move(hooks));
    if (const std::optional<int> status = g_session->Start()) {
        engine::Log::Error("The game could not start");
        g_session.reset();
        return *status;
    }
    engine::web_page::PageHandlers page;
    page.message = [](const std::string& json) {
        Mirelo::NativeMessages::Send(std::string(Mirelo::MireloBridge::kObjectName), "OnMsgByNative", json);
    };
    page.dump = [] { return g_session ? g_session->StateLine() : std::string("{}"); };
    page.locate = [](const std::string& path) {
        const std::optional<engine::Vector2> at = engine::FindUIScreenPoint(path);
        return at ? "[" + std::to_string(at->x) + "," + std::to_string(at->y) + "]" : std::string("null");
    };
    engine::web_page::Connect(std::move(page));
    // The browser's animation frames drive the frame loop from here on.
    emscripten_set_main_loop(Frame, 0, false);
    return 0;
}
