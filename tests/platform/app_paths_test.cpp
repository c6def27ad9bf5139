// Names built from the executable's path, and where the configuration directory is.

#include <gtest/gtest.h>

#include <string>

#include "platform/app_paths.h"

namespace tarvik::platform {
namespace {

TEST(AppPaths, ProfileAndApplicationNamesFromThePath)
{
    const std::string deep = "/opt/" + std::string(300, 'd') + "/bin/tarvik";
    const struct {
        std::string path;
        const char* app;
        const char* profile;
    } cases[] = {
        {"/usr/bin/tarvik", "tarvik", "tarvik.INI"},
        {"C:\\TARVIK\\Tarvik.EXE", "Tarvik", "Tarvik.INI"},
        {"A:TARVIK.EXE", "TARVIK", "TARVIK.INI"},
        {"/home/op/.local/bin/tarvik", "tarvik", "tarvik.INI"},
        {"/opt/tarvik-1.0/tarvik", "tarvik", "tarvik.INI"},
        {"/opt/bin/tarvik.real.bin", "tarvik.real", "tarvik.real.INI"},
        {"C:\\Program Files\\Tarvik.v2/Tarvik", "Tarvik", "Tarvik.INI"},
        {"tarvik", "tarvik", "tarvik.INI"},
        {"/usr/local/bin/.tarvik", ".tarvik", ".tarvik.INI"},
        {deep, "tarvik", "tarvik.INI"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AppNameFor(c.path), c.app) << c.path;
        EXPECT_EQ(ProfileNameFor(c.path), c.profile) << c.path;
    }
}

TEST(AppPaths, ExecutableIsThisTestProgram)
{
    const std::string path = ExecutablePath();
    EXPECT_TRUE(path.starts_with('/')) << path;
    EXPECT_EQ(AppNameFor(path), "tarvik_platform_tests");
    EXPECT_EQ(AppName(), "tarvik_platform_tests");
}

TEST(AppPaths, ConfigDirectoryFollowsTheXdgRules)
{
    const struct {
        const char* xdg;
        const char* home;
        const char* expected;
    } cases[] = {
        {"/x/cfg", "/home/op", "/x/cfg"},
        {nullptr, "/home/op", "/home/op/.config"},
        {"", "/home/op", "/home/op/.config"},
        {"relative/cfg", "/home/op", "/home/op/.config"},
        {nullptr, "", ""},
        {nullptr, "relative", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ConfigDirFrom(c.xdg, c.home), c.expected)
            << (c.xdg ? c.xdg : "(unset)") << " " << c.home;
}

}  // namespace
}  // namespace tarvik::platform
