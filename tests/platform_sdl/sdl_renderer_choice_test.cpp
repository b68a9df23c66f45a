// Which renderer the SDL backend draws with, decided from the graphics devices and the
// environment before any renderer is made.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/sdl/renderer_choice.hpp"

namespace {

using platform::sdl_detail::ChooseRenderer;
using platform::sdl_detail::RendererKind;
using platform::sdl_detail::UsableEntries;

constexpr RendererKind kSoftware = RendererKind::kSoftware;
constexpr RendererKind kAccelerated = RendererKind::kAccelerated;

TEST(RendererChoice, FromTheDevicesAndTheSwitches) {
    struct Case {
        std::vector<std::string> devices;
        const char* game_switch;
        const char* sdl_driver;
        RendererKind expected;
    };
    const std::vector<std::string> none;
    const std::vector<std::string> gpu{"by-path", "card0", "renderD128"};
    const std::vector<std::string> display_only{"card0"};  // a display, nothing to draw with
    const Case cases[] = {
        {none, nullptr, nullptr, kSoftware},
        {display_only, nullptr, nullptr, kSoftware},
        {gpu, nullptr, nullptr, kAccelerated},
        {{"renderD129"}, nullptr, nullptr, kAccelerated},
        {{"card0", "by-path", "card1", "renderD130"}, nullptr, nullptr, kAccelerated},
        // SDL's own switch names a driver.
        {gpu, nullptr, "software", kSoftware},
        {none, nullptr, "opengl", kAccelerated},
        {none, nullptr, "opengles2", kAccelerated},
        {gpu, nullptr, "", kAccelerated},
        // The game's switch comes first.
        {gpu, "software", nullptr, kSoftware},
        {none, "accelerated", nullptr, kAccelerated},
        {none, "accelerated", "software", kAccelerated},
        {gpu, "software", "opengl", kSoftware},
        {gpu, "fast", nullptr, kAccelerated},  // an unknown value is ignored
        {none, "", nullptr, kSoftware},
    };
    for (const Case& c : cases) {
        std::string devices;
        for (const std::string& d : c.devices)
            devices += d + " ";
        EXPECT_EQ(ChooseRenderer(c.devices, c.game_switch, c.sdl_driver), c.expected)
            << "devices: " << devices << " switch: " << (c.game_switch ? c.game_switch : "unset")
            << " SDL: " << (c.sdl_driver ? c.sdl_driver : "unset");
    }
}

TEST(RendererChoice, TheDevicesAreTheNamesInTheFolder) {
    const auto dir = std::filesystem::temp_directory_path() / "glimmerfen_renderer_choice";
    std::filesystem::remove_all(dir);
    EXPECT_TRUE(UsableEntries(dir.string()).empty());  // no folder: no devices
    std::filesystem::create_directories(dir / "by-path");
    std::ofstream(dir / "card0").put('\n');
    EXPECT_EQ(ChooseRenderer(UsableEntries(dir.string()), nullptr, nullptr), kSoftware);
    std::ofstream(dir / "renderD128").put('\n');
    std::vector<std::string> names = UsableEntries(dir.string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"by-path", "card0", "renderD128"}));
    EXPECT_EQ(ChooseRenderer(names, nullptr, nullptr), kAccelerated);
    // A render node this process may not open draws nothing for it (root may open any).
    std::filesystem::remove(dir / "renderD128");
    std::ofstream(dir / "renderD129").put('\n');
    std::filesystem::permissions(dir / "renderD129", std::filesystem::perms::none);
    if (geteuid() != 0) {
        EXPECT_EQ(ChooseRenderer(UsableEntries(dir.string()), nullptr, nullptr), kSoftware);
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
