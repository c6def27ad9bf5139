// The tree's shape, read from its sources: every quoted include stays within its own layer
// or reaches down, no two files lean on each other in a circle, shared code names no header
// of a platform (its own backend folders' or the system's), and nothing that serves other
// programs leans on the window.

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

// Each layer and what it may include besides itself. The longest folder that holds a file is
// its layer, so gui/framework is not taken for gui. A backend folder is named for its
// platform (qt, posix, linux, win32); every other folder is shared and builds on both.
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
    {"translations/qt", {"translations"}},
    {"translations/win32", {"translations"}},
    {"words", {"translations", "core", "serial", "platform"}},
    {"watch", {"core", "serial", "platform"}},
    {"watch/linux", {"watch", "core", "serial", "platform", "platform/posix"}},
    {"watch/win32", {"watch", "core", "serial", "platform", "platform/win32"}},
    {"control", {"translations", "words", "core", "serial", "platform"}},
    {"control/linux", {"control", "watch", "translations", "words", "core", "serial", "platform"}},
    {"control/win32", {"control", "watch", "translations", "words", "core", "serial", "platform",
                       "platform/win32"}},
    {"gui/framework", {"translations", "res", "core", "serial", "platform"}},
    {"gui/framework/qt", {"gui/framework", "translations/qt", "translations", "res", "core", "serial", "platform"}},
    {"gui/framework/win32", {"gui/framework", "translations/win32", "translations", "res", "core", "serial",
                             "platform", "platform/win32"}},
    {"gui", {"gui/framework", "control", "watch", "translations", "words", "res", "core", "serial", "platform"}},
    {"app", {"gui", "gui/framework", "control", "watch", "translations", "words", "res", "core", "serial",
             "platform"}},
    {"app/linux", {"app", "gui", "gui/framework", "gui/framework/qt", "control", "control/linux", "watch",
                   "watch/linux", "translations", "translations/qt", "words", "res", "core", "serial",
                   "platform", "platform/posix"}},
    {"app/win32", {"app", "gui", "gui/framework", "gui/framework/win32", "control", "control/win32", "watch",
                   "watch/win32", "translations", "translations/win32", "words", "res", "core", "serial",
                   "platform", "platform/win32"}},
    {"tools/kamsim", {}},
};

const std::set<std::string> kBackendNames = {"qt", "posix", "linux", "win32"};

// The one include of a backend from shared code: on Windows the framework's vocabulary
// (types, handles, message numbers) is the system's own, taken from the backend's header
// that names it, so that no name is defined twice.
bool IsVocabularyInclude(const std::string& file, const std::string& inc)
{
    return file == "gui/framework/framework_types.h" && inc == "gui/framework/win32/system_types.h";
}

const Layer* LayerOf(const std::string& path)
{
    const Layer* best = nullptr;
    for (const Layer& l : kLayers)
        if (path.rfind(l.folder + "/", 0) == 0 && (!best || l.folder.size() > best->folder.size()))
            best = &l;
    return best;
}

bool IsBackend(const Layer& layer)
{
    return kBackendNames.count(layer.folder.substr(layer.folder.rfind('/') + 1)) > 0;
}

// Whether a system header (as written between <>) belongs to a platform: Qt's, POSIX's and
// Linux's, or Win32's. The standard library's own headers are everyone's.
bool IsPlatformHeader(const std::string& header)
{
    static const std::regex platform(
        R"re(^(Q[A-Za-z]*(/.*)?|qt[a-z]*/.*|(termios|poll|fcntl|unistd|libudev|grp|pwd|dirent|signal|dlfcn|spawn|glob|pty|syslog|netdb)\.h|(sys|linux|asm|arpa|netinet)/.*|(windows|winbase|winuser|commctrl|setupapi|shlobj|shellapi|objbase|winreg|windowsx|prsht|io|direct|process)\.h)$)re",
        std::regex::icase);
    return std::regex_match(header, platform);
}

struct Source {
    std::vector<std::string> quoted;  // "core/profile.h"
    std::vector<std::string> system;  // <QWidget>
};

// Paths relative to the tree, "gui/main_dlg.cpp", and the includes of each.
std::map<std::string, Source> ReadSources(const fs::path& root)
{
    static const std::regex include(R"re(^\s*#\s*include\s*(["<])([^">]+)[">])re");
    std::set<std::string> tops;
    for (const Layer& l : kLayers)
        tops.insert(l.folder.substr(0, l.folder.find('/')));
    std::map<std::string, Source> files;
    for (const std::string& top : tops) {
        for (const auto& entry : fs::recursive_directory_iterator(root / top)) {
            const std::string ext = entry.path().extension().string();
            const std::string rel = fs::relative(entry.path(), root).generic_string();
            if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp") || !LayerOf(rel))
                continue;
            std::ifstream in(entry.path());
            Source& source = files[rel];
            for (std::string line; std::getline(in, line);)
                if (std::smatch m; std::regex_search(line, m, include))
                    (m[1] == "\"" ? source.quoted : source.system).push_back(m[2]);
        }
    }
    return files;
}

// Every quoted include that leaves its layer for one it may not name, as "from -> to".
std::vector<std::string> UpwardIncludes(const std::map<std::string, Source>& files)
{
    std::vector<std::string> found;
    for (const auto& [file, source] : files) {
        const Layer* from = LayerOf(file);
        for (const std::string& inc : source.quoted)
            if (const Layer* to = LayerOf(inc);
                to && to != from && !from->below.count(to->folder) && !IsVocabularyInclude(file, inc))
                found.push_back(file + " (" + from->folder + ") -> " + inc + " (" + to->folder + ")");
    }
    return found;
}

// Every include of a platform's header from a shared folder.
std::vector<std::string> PlatformIncludesInSharedCode(const std::map<std::string, Source>& files)
{
    std::vector<std::string> found;
    for (const auto& [file, source] : files) {
        const Layer* from = LayerOf(file);
        if (IsBackend(*from) || from->folder == "tools/kamsim")
            continue;
        for (const std::string& inc : source.quoted)
            if (const Layer* to = LayerOf(inc); to && IsBackend(*to) && !IsVocabularyInclude(file, inc))
                found.push_back(file + " -> \"" + inc + "\"");
        for (const std::string& inc : source.system)
            if (IsPlatformHeader(inc))
                found.push_back(file + " -> <" + inc + ">");
    }
    return found;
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

std::string Lines(const std::vector<std::string>& items)
{
    std::string shown;
    for (const std::string& item : items)
        shown += "\n  " + item;
    return shown;
}

const std::map<std::string, Source>& Tree()
{
    static const std::map<std::string, Source> files = ReadSources(TARVIK_SOURCE_DIR);
    return files;
}

TEST(Layering, EveryIncludeStaysInItsLayerOrReachesDown)
{
    ASSERT_GT(Tree().size(), 20u) << "the sources were not found under " << TARVIK_SOURCE_DIR;
    EXPECT_TRUE(UpwardIncludes(Tree()).empty()) << Lines(UpwardIncludes(Tree()));
}

TEST(Layering, SharedCodeNamesNoPlatformHeader)
{
    EXPECT_TRUE(PlatformIncludesInSharedCode(Tree()).empty()) << Lines(PlatformIncludesInSharedCode(Tree()));
}

TEST(Layering, NoComponentsDependOnEachOtherInACircle)
{
    std::map<std::string, std::set<std::string>> edges;
    for (const auto& [file, source] : Tree()) {
        const std::string from = ComponentOf(file);
        edges[from];
        for (const std::string& inc : source.quoted)
            if (LayerOf(inc) && ComponentOf(inc) != from)
                edges[from].insert(ComponentOf(inc));
    }
    const std::vector<std::string> circle = FindCircle(edges);
    std::string shown;
    for (const std::string& c : circle)
        shown += (shown.empty() ? "" : " -> ") + c;
    EXPECT_TRUE(circle.empty()) << shown;
}

// What serves other programs (the bus, the command line) never leans on the window, and the
// shared layers never lean on a program: the table allows none of it.
TEST(Layering, NothingBelowTheWindowMayNameIt)
{
    for (const Layer& l : kLayers) {
        const bool serves = l.folder.rfind("control", 0) == 0;
        const bool program = l.folder.rfind("app", 0) == 0;
        if (program)
            continue;
        for (const std::string& b : l.below) {
            EXPECT_FALSE(b.rfind("app", 0) == 0) << l.folder << " may include " << b;
            if (serves) {
                EXPECT_FALSE(b.rfind("gui", 0) == 0) << l.folder << " may include " << b;
            }
        }
    }
}

// The checks themselves: planted includes and a made-up circle are all caught.
TEST(Layering, TheChecksCatchWhatTheyAreFor)
{
    const std::map<std::string, Source> planted = {
        {"serial/serial_port.cpp", {{"core/profile.h"}, {}}},
        {"core/profile.cpp", {{"platform/posix/atomic_posix.h"}, {"unistd.h"}}},
        {"gui/link_line.cpp", {{"gui/framework/qt/widget_of.h"}, {"QLabel", "sys/stat.h", "windows.h"}}},
        {"control/command_line.cpp", {{"gui/main_dlg.h"}, {"QString", "string", "cstdio"}}},
        {"platform/posix/comm_termios.cpp", {{"platform/comm_api.h"}, {"termios.h"}}},
        {"gui/framework/qt/wnd_qt.cpp", {{"gui/framework/wnd.h"}, {"QWidget"}}},
    };
    EXPECT_EQ(UpwardIncludes(planted),
              (std::vector<std::string>{"control/command_line.cpp (control) -> gui/main_dlg.h (gui)",
                                        "core/profile.cpp (core) -> platform/posix/atomic_posix.h (platform/posix)",
                                        "gui/link_line.cpp (gui) -> gui/framework/qt/widget_of.h (gui/framework/qt)",
                                        "serial/serial_port.cpp (serial) -> core/profile.h (core)"}));
    EXPECT_EQ(PlatformIncludesInSharedCode(planted),
              (std::vector<std::string>{"control/command_line.cpp -> <QString>",
                                        "core/profile.cpp -> \"platform/posix/atomic_posix.h\"",
                                        "core/profile.cpp -> <unistd.h>",
                                        "gui/link_line.cpp -> \"gui/framework/qt/widget_of.h\"",
                                        "gui/link_line.cpp -> <QLabel>", "gui/link_line.cpp -> <sys/stat.h>",
                                        "gui/link_line.cpp -> <windows.h>"}));
    EXPECT_FALSE(FindCircle({{"a", {"b"}}, {"b", {"c"}}, {"c", {"a"}}}).empty());
    EXPECT_TRUE(FindCircle({{"a", {"b", "c"}}, {"b", {"c"}}, {"c", {}}}).empty());
}

}  // namespace
