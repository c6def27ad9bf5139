#include "platform/comm_devices.h"

#include <cctype>


namespace tarvik::platform {

namespace {
constexpr int kPortCount = 4;
}

std::string ResolveCommDevice(std::string_view name, const DeviceMapping& mapping)
{
    if (name.size() != 4)
        return {};
    std::string key;
    for (char c : name)
        key += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (key.compare(0, 3, "COM") != 0 || key[3] < '1' || key[3] > '0' + kPortCount)
        return {};
    // An empty value names no path, so it means the same as no key at all.
    std::string path = mapping ? mapping(key) : std::string();
    if (path.empty()) {
#ifdef _WIN32
        path = key;  // the system's own port of that name
#else
        path = "/dev/ttyS" + std::to_string(key[3] - '1');
#endif
    }
    return path;
}

}  // namespace tarvik::platform
