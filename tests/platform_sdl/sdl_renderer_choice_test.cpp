// Which renderer the SDL backend draws with, decided from the platform, the graphics devices and
// SDL's own switch before any renderer is made.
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

TEST(RendererChoice, FromThePlatformTheDevicesAndSdlsOwnSwitch) {
    struct Case {
        const char* platform;
        std::vector<std::string> devices;
        const char* sdl_driver;
        RendererKind expected;
    };
    const std::vector<std::string> none;
    const std::vector<std::string> gpu{"by-path", "card0", "renderD128"};
    const std::vector<std::string> display_only{"card0"};  // a display, nothing to draw with
    const Case cases[] = {
        {"Linux", none, nullptr, kSoftware},
        {"Linux", display_only, nullptr, kSoftware},
        {"Linux", gpu, nullptr, kAccelerated},
        {"Linux", {"renderD129"}, nullptr, kAccelerated},
        {"Linux", {"card0", "by-path", "card1", "renderD130"}, nullptr, kAccelerated},
        // SDL's own switch names a driver.
        {"Linux", gpu, "software", kSoftware},
        {"Linux", none, "opengl", kAccelerated},
        {"Linux", none, "opengles2", kAccelerated},
        {"Linux", gpu, "", kAccelerated},
        // Other systems have no /dev/dri: SDL's default renderer, unless SDL is told otherwise.
        {"Windows", none, nullptr, kAccelerated},
        {"Mac OS X", none, nullptr, kAccelerated},
        {"FreeBSD", display_only, nullptr, kAccelerated},
        {"Windows", none, "software", kSoftware},
        {"Mac OS X", none, "metal", kAccelerated},
    };
    for (const Case& c : cases) {
        std::string devices;
        for (const std::string& d : c.devices)
            devices += d + " ";
        EXPECT_EQ(ChooseRenderer(c.platform, c.devices, c.sdl_driver), c.expected)
            << c.platform << ", devices: " << devices
            << " SDL: " << (c.sdl_driver ? c.sdl_driver : "unset");
    }
}

TEST(RendererChoice, TheDevicesAreTheNamesInTheFolder) {
    const auto dir = std::filesystem::temp_directory_path() / "glimmerfen_renderer_choice";
    std::filesystem::remove_all(dir);
    EXPECT_TRUE(UsableEntries(dir.string()).empty());  // no folder: no devices
    std::filesystem::create_directories(dir / "by-path");
    std::ofstream(dir / "card0").put('\n');
    EXPECT_EQ(ChooseRenderer("Linux", UsableEntries(dir.string()), nullptr), kSoftware);
    std::ofstream(dir / "renderD128").put('\n');
    std::vector<std::string> names = UsableEntries(dir.string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"by-path", "card0", "renderD128"}));
    EXPECT_EQ(ChooseRenderer("Linux", names, nullptr), kAccelerated);
    // A render node this process may not open draws nothing for it (root may open any).
    std::filesystem::remove(dir / "renderD128");
    std::ofstream(dir / "renderD129").put('\n');
    std::filesystem::permissions(dir / "renderD129", std::filesystem::perms::none);
    if (geteuid() != 0) {
        EXPECT_EQ(ChooseRenderer("Linux", UsableEntries(dir.string()), nullptr), kSoftware);
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
