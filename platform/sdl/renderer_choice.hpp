// Which SDL renderer the display draws with, decided before any is made. Creating an OpenGL
// renderer just to ask what draws it loads the whole driver (and, without a graphics card, a CPU
// rasterizer with its threads), and destroying the renderer unloads none of it.
#pragma once

#include <string>
#include <vector>

namespace platform::sdl_detail {

enum class RendererKind { kSoftware, kAccelerated };

// The choice, from the entries of the graphics device folder (/dev/dri) and two environment
// switches, in this order:
// - GLIMMERFEN_RENDERER: "software" or "accelerated" (other values are ignored);
// - SDL_RENDER_DRIVER, SDL's own: "software" is the software renderer, any other driver is
//   accelerated (SDL makes the named one);
// - else a GPU render node (an entry named renderD...) means a graphics card: SDL's default
//   accelerated renderer; without one, OpenGL would be drawn by the CPU, and SDL's software
//   renderer draws the same pictures for far less.
// A null switch is unset.
RendererKind ChooseRenderer(const std::vector<std::string>& device_entries, const char* game_switch,
                            const char* sdl_driver);

// The names of the entries of a folder this process may read and write (a device node it may
// not open draws nothing for it); none when the folder cannot be read.
std::vector<std::string> UsableEntries(const std::string& folder);

}  // namespace platform::sdl_detail
