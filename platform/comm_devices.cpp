#include "platform/comm_devices.h"

#include <cctype>

#include "core/profile.h"

namespace tarvik {

namespace {
constexpr int kPortCount = 4;
}

std::string ResolveCommDevice(const Profile& profile, std::string_view name)
{
    if (name.size() != 4)
        return {};
    std::string key;
    for (char c : name)
        key += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (key.compare(0, 3, "COM") != 0 || key[3] < '1' || key[3] > '0' + kPortCount)
        return {};
    // An empty value names no path, so it means the same as no key at all.
    std::string path = profile.GetProfileString(settings::kDevices, key, "");
    if (path.empty())
        path = "/dev/ttyS" + std::to_string(key[3] - '1');
    return path;
}

}  // namespace tarvik
