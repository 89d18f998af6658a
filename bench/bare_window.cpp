// The floor under the start-up and memory figures: the window `quiver play` opens (the same GL
// context, size and multisampling, through the same class), doing nothing but clearing it.
//
//   bare_window --quit-after-first-frame   prints "first frame at SECONDS" (as play does) and ends
//   bare_window                            clears and shows frames until it is ended

#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>

#include "engine/platform/sdl/sdl_window.h"
#include "engine/render/gl/gl_api.h"

namespace {

void ShowClearedFrame(quiver::engine::SdlWindow& window) {
    int width = 0;
    int height = 0;
    window.DrawableSize(width, height);
    glViewport(0, 0, width, height);
    glClearColor(0.12f, 0.14f, 0.20f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    window.Present();
}

}  // namespace

int main(int argc, char** argv) {
    const bool quitAfterFirstFrame =
        argc > 1 && std::strcmp(argv[1], "--quit-after-first-frame") == 0;
    quiver::engine::SdlWindow window{quiver::engine::WindowOptions{}};
    ShowClearedFrame(window);
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    std::printf("first frame at %.6f\n", std::chrono::duration<double>(now).count());
    std::fflush(stdout);
    while (!quitAfterFirstFrame) {
        ShowClearedFrame(window);
        std::this_thread::sleep_for(std::chrono::milliseconds(16));  // no vsync off screen
    }
    return 0;
}
