// Which renderer the SDL backend draws with, decided from the graphics devices and the
// environment before any renderer is made.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/sdl/renderer_choice.hpp"

namespace {

using platform::sdl_detail::ChooseRenderer;
using platform::sdl_detail::FolderEntries;
using platform::sdl_detail::RendererKind;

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
    EXPECT_TRUE(FolderEntries(dir.string()).empty());  // no folder: no devices
    std::filesystem::create_directories(dir / "by-path");
    std::ofstream(dir / "card0").put('\n');
    EXPECT_EQ(ChooseRenderer(FolderEntries(dir.string()), nullptr, nullptr), kSoftware);
    std::ofstream(dir / "renderD128").put('\n');
    std::vector<std::string> names = FolderEntries(dir.string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"by-path", "card0", "renderD128"}));
    EXPECT_EQ(ChooseRenderer(names, nullptr, nullptr), kAccelerated);
    std::filesystem::remove_all(dir);
}

}  // namespace
