// Which SDL renderer the display draws with, decided before any is made. Creating an OpenGL
// renderer just to ask what draws it loads the whole driver (and, without a graphics card, a CPU
// rasterizer with its threads), and destroying the renderer unloads none of it.
#pragma once

#include <string>
#include <vector>

namespace platform::sdl_detail {

enum class RendererKind { kSoftware, kAccelerated };

// The choice, from the platform (as SDL_GetPlatform names it), the entries of the graphics device
// folder (/dev/dri) and SDL's own SDL_RENDER_DRIVER (null: unset), in this order:
// - SDL_RENDER_DRIVER: "software" is the software renderer, any other driver is accelerated (SDL
//   makes the named one);
// - on Linux, a GPU render node (an entry named renderD...) means a graphics card: SDL's default
//   accelerated renderer; without one, OpenGL would be drawn by the CPU, and SDL's software
//   renderer draws the same pictures for far less;
// - elsewhere, SDL's default renderer.
RendererKind ChooseRenderer(const std::string& platform,
                            const std::vector<std::string>& device_entries, const char* sdl_driver);

// The names of the entries of a folder this process may read and write (a device node it may
// not open draws nothing for it); none when the folder cannot be read.
std::vector<std::string> UsableEntries(const std::string& folder);

}  // namespace platform::sdl_detail
