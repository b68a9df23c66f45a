// The bare cost of an SDL window here: a 960 x 720 window with a renderer, a 640 x 480 target
// cleared every frame and presented scaled, 60 frames a second, paced by the clock as the game
// paces its own. Runs until closed or for --frames N. With SDL's software renderer (--renderer
// software, or SDL_RENDER_DRIVER=software) it presents straight to the window, as the game does.
//
//   bare_window [--renderer NAME] [--scale nearest|linear] [--frames N]
#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <string>

int main(int argc, char** argv) {
    const char* renderer_name = nullptr;
    bool linear = true;
    long frames = -1;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--renderer") == 0) renderer_name = argv[i + 1];
        if (std::strcmp(argv[i], "--scale") == 0) linear = std::strcmp(argv[i + 1], "nearest");
        if (std::strcmp(argv[i], "--frames") == 0) frames = std::atol(argv[i + 1]);
    }
    if (renderer_name) SDL_SetHint(SDL_HINT_RENDER_DRIVER, renderer_name);
    // As the game does with SDL's software renderer: its pictures go to the window as they are,
    // not through a texture of an OpenGL renderer (SDL's default on X11).
    const char* chosen = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    if (chosen && std::strcmp(chosen, "software") == 0)
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER) != 0) return 1;
    SDL_Window* window = SDL_CreateWindow("bare window", SDL_WINDOWPOS_CENTERED,
                                          SDL_WINDOWPOS_CENTERED, 960, 720, 0);
    SDL_Renderer* renderer =
        window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_TARGETTEXTURE) : nullptr;
    SDL_Texture* target = renderer ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                                       SDL_TEXTUREACCESS_TARGET, 640, 480)
                                   : nullptr;
    if (!target) return 1;
    SDL_SetTextureScaleMode(target, linear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    const Uint64 hz = SDL_GetPerformanceFrequency();
    Uint64 next = SDL_GetPerformanceCounter();
    for (long frame = 0; frames < 0 || frame < frames; ++frame) {
        SDL_Event e;
        while (SDL_PollEvent(&e))
            if (e.type == SDL_QUIT) frames = 0;
        SDL_SetRenderTarget(renderer, target);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        SDL_SetRenderTarget(renderer, nullptr);
        SDL_RenderClear(renderer);
        SDL_RenderCopy(renderer, target, nullptr, nullptr);
        SDL_RenderPresent(renderer);
        next += hz / 60;
        const Uint64 now = SDL_GetPerformanceCounter();
        if (next > now)
            SDL_Delay(static_cast<Uint32>((next - now) * 1000 / hz));
        else
            next = now;
    }
    SDL_Quit();
    return 0;
}
