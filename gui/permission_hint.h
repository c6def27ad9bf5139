#pragma once
// What to tell someone a serial device refused. Joining the device's group is advised only
// where it would help and is safe: the group may read and write the device and is not root.
// Otherwise the hint names the real fix, a udev rule an administrator adds, or says that the
// permissions are not the cause at all.

#include <string>

#include "platform/device_access.h"

using tarvik::platform::DeviceAccess;

struct PermissionAdvice {
    enum Kind {
        JoinGroup,          // the device's group may read and write it
        ChangeOwnMode,      // the user owns it: the owner's bits are the ones that count
        AskForRule,         // no group one may safely join gives access
        NotThePermissions,  // the permission bits already let this user in
    };
    Kind kind;
    std::string text;
};

PermissionAdvice AdvisePermission(const DeviceAccess& device);

// AdvisePermission's text for the real device, as the system describes it
// (platform::ExamineDevice). A device that cannot be examined gets a plain request for access.
std::string PermissionHint(const std::string& device);
