// The tree's shape, read from its sources: every quoted include stays within its own layer
// or reaches down, and no two files lean on each other in a circle.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Each layer and what it may include besides itself. The longest folder that holds a file is its
// layer, so gui/framework is not taken for gui.
struct Layer {
    std::string folder;
    std::set<std::string> below;
};
const std::vector<Layer> kLayers = {
    {"platform", {}},
    {"platform/posix", {"platform"}},
    {"platform/win32", {"platform"}},
    {"serial", {"platform"}},
    {"core", {"serial", "platform"}},
    {"res", {"platform"}},
    {"translations", {}},
    {"words", {"translations", "core", "serial", "platform"}},
    {"watch", {"core", "serial", "platform"}},
    {"control", {"translations", "words", "core", "serial", "platform"}},
    {"control/dbus", {"translations", "control", "words", "core", "serial", "platform"}},
    {"gui/framework", {"translations", "res", "core", "serial", "platform"}},
    {"gui", {"translations", "gui/framework", "control/dbus", "control", "watch", "words", "res", "core", "serial",
             "platform/posix", "platform"}},
    {"app", {"translations", "gui", "gui/framework", "control/dbus", "control", "watch", "words", "res", "core", "serial",
             "platform/posix", "platform"}},
    {"tools/kamsim", {}},
};

const Layer* LayerOf(const std::string& path)
{
    const Layer* best = nullptr;
    for (const Layer& l : kLayers)
        if (path.rfind(l.folder + "/", 0) == 0 && (!best || l.folder.size() > best->folder.size()))
            best = &l;
    return best;
}

// Folders of plain C++: what they include from the system is the language's library alone.
const std::set<std::string> kPortable = {"platform", "serial", "core"};

// A header that only one platform or backend has: POSIX, Linux, Win32 or Qt.
bool IsBackendHeader(const std::string& header)
{
    static const std::regex backend(
        R"re(^(Q[A-Za-z]*|Qt[A-Za-z]*/.*|(sys|linux|arpa|netinet)/.*|(unistd|fcntl|termios|poll|libudev|grp|pwd|)re"
        R"re(dirent|signal|dlfcn|pthread|spawn|syslog|windows|winbase|winioctl|io)\.h)$)re");
    return std::regex_match(header, backend);
}

// Paths relative to the tree, "gui/main_dlg.cpp", and the includes of each: quoted ones
// as they are, system ones in angle brackets.
std::map<std::string, std::vector<std::string>> ReadIncludes(const fs::path& root)
{
    static const std::regex include(R"re(^\s*#\s*include\s*("([^"]+)"|<([^>]+)>))re");
    std::map<std::string, std::vector<std::string>> files;
    for (const Layer& l : kLayers) {
        for (const auto& entry : fs::recursive_directory_iterator(root / l.folder)) {
            const std::string ext = entry.path().extension().string();
            if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp"))
                continue;
            const std::string rel = fs::relative(entry.path(), root).generic_string();
            std::ifstream in(entry.path());
            std::vector<std::string>& includes = files[rel];
            for (std::string line; std::getline(in, line);)
                if (std::smatch m; std::regex_search(line, m, include))
                    includes.push_back(m[2].matched ? m[2].str() : "<" + m[3].str() + ">");
        }
    }
    return files;
}

// A file and its header are one component: "gui/framework/wnd".
std::string ComponentOf(const std::string& path)
{
    return path.substr(0, path.rfind('.'));
}

// Some circle through the components' include graph, empty when there is none.
std::vector<std::string> FindCircle(const std::map<std::string, std::set<std::string>>& edges)
{
    std::map<std::string, int> state;  // 1: on the current path, 2: done
    std::vector<std::string> path, circle;
    std::function<bool(const std::string&)> visit = [&](const std::string& c) {
        state[c] = 1;
        path.push_back(c);
        if (auto it = edges.find(c); it != edges.end()) {
            for (const std::string& next : it->second) {
                if (state[next] == 1) {
                    circle.assign(std::find(path.begin(), path.end(), next), path.end());
                    circle.push_back(next);
                    return true;
                }
                if (state[next] == 0 && visit(next))
                    return true;
            }
        }
        path.pop_back();
        state[c] = 2;
        return false;
    };
    for (const auto& [c, _] : edges)
        if (state[c] == 0 && visit(c))
            break;
    return circle;
}

TEST(Layering, EveryIncludeStaysInItsLayerOrReachesDown)
{
    const auto files = ReadIncludes(TARVIK_SOURCE_DIR);
    ASSERT_GT(files.size(), 20u) << "the sources were not found under " << TARVIK_SOURCE_DIR;
    for (const auto& [file, includes] : files) {
        const Layer* from = LayerOf(file);
        for (const std::string& inc : includes) {
            if (inc.starts_with('<')) {
                EXPECT_FALSE(kPortable.count(from->folder) && IsBackendHeader(inc.substr(1, inc.size() - 2)))
                    << file << " (" << from->folder << ", plain C++) includes " << inc;
                continue;
            }
            const Layer* to = LayerOf(inc);
            if (!to)
                continue;  // a generated or third-party header
            EXPECT_TRUE(to == from || from->below.count(to->folder))
                << file << " (" << from->folder << ") includes " << inc << " (" << to->folder << ")";
        }
    }
}

TEST(Layering, NoComponentsDependOnEachOtherInACircle)
{
    std::map<std::string, std::set<std::string>> edges;
    for (const auto& [file, includes] : ReadIncludes(TARVIK_SOURCE_DIR)) {
        const std::string from = ComponentOf(file);
        edges[from];
        for (const std::string& inc : includes)
            if (LayerOf(inc) && ComponentOf(inc) != from)
                edges[from].insert(ComponentOf(inc));
    }
    const std::vector<std::string> circle = FindCircle(edges);
    std::string shown;
    for (const std::string& c : circle)
        shown += (shown.empty() ? "" : " -> ") + c;
    EXPECT_TRUE(circle.empty()) << shown;
}

// The checks themselves: a made-up upward include and a made-up circle are both caught.
TEST(Layering, TheChecksCatchWhatTheyAreFor)
{
    const Layer* serial = LayerOf("serial/serial_port.cpp");
    ASSERT_NE(serial, nullptr);
    EXPECT_EQ(serial->below.count(LayerOf("core/profile.h")->folder), 0u);
    EXPECT_EQ(LayerOf("gui/framework/wnd.h")->folder, "gui/framework");
    EXPECT_EQ(LayerOf("platform/ini_file.cpp")->below.count(LayerOf("platform/posix/comm_termios.h")->folder), 0u);
    for (const char* planted : {"termios.h", "sys/stat.h", "libudev.h", "QString", "QtCore/qglobal.h", "windows.h"})
        EXPECT_TRUE(IsBackendHeader(planted)) << planted;
    for (const char* plain : {"string", "cerrno", "system_error", "filesystem"})
        EXPECT_FALSE(IsBackendHeader(plain)) << plain;
    EXPECT_FALSE(FindCircle({{"a", {"b"}}, {"b", {"c"}}, {"c", {"a"}}}).empty());
    EXPECT_TRUE(FindCircle({{"a", {"b", "c"}}, {"b", {"c"}}, {"c", {}}}).empty());
}

}  // namespace
