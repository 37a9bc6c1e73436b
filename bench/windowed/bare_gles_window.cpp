// The least a game can do in a window: an SDL window with a GL ES 3 context,
// cleared and presented. Prints the CLOCK_MONOTONIC time of the first presented
// frame, so the windowed benchmark can set the game's start-up beside it, both
// measured from the moment the process was started.
// With `--frames N` it goes on presenting empty frames, N in all, and prints the
// median time of one (`frame_median_ms`): the floor under every frame the game
// can draw in that window, what clearing and presenting alone cost there.
#include <GLES3/gl3.h>
#include <SDL.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

void ClearAndPresent(SDL_Window* window)
{
    glClearColor(0.2f, 0.2f, 0.3f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    SDL_GL_SwapWindow(window);
}

double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

}  // namespace

int main(int argc, char** argv)
{
    int frames = 1;
    if (argc == 3 && std::strcmp(argv[1], "--frames") == 0) frames = std::max(1, std::atoi(argv[2]));
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "bare_gles_window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_Window* window = SDL_CreateWindow(
        "bare", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 720, 1280, SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!context) {
        std::fprintf(stderr, "bare_gles_window: %s\n", SDL_GetError());
        return 1;
    }
    ClearAndPresent(window);
    auto last = std::chrono::steady_clock::now();
    std::printf("first_present %.6f\n", Seconds(last.time_since_epoch()));

    std::vector<double> times;
    times.reserve(static_cast<size_t>(frames));
    for (int i = 1; i < frames; ++i) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {}
        ClearAndPresent(window);
        const auto now = std::chrono::steady_clock::now();
        times.push_back(Seconds(now - last));
        last = now;
    }
    if (!times.empty()) {
        std::nth_element(times.begin(), times.begin() + times.size() / 2, times.end());
        std::printf("frame_median_ms %.3f\n", times[times.size() / 2] * 1000.0);
    }
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
