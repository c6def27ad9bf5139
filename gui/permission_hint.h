#pragma once
// What to tell someone a serial device refused. Joining the device's group is advised only
// where it would help and is safe: the group may read and write the device and is not root.
// Otherwise the hint names the real fix, a udev rule an administrator adds, or says that the
// permissions are not the cause at all.

#include <sys/types.h>

#include <string>

struct DeviceAccess {
    std::string path;        // as the user named it, links included
    uid_t owner = 0;
    gid_t group = 0;
    mode_t mode = 0;         // permission bits
    std::string groupName;   // empty when the group has no name
    uid_t user = 0;          // who was refused
    std::string kernelName;  // the kernel's name of the device ("ttyUSB0"), empty if unknown
    std::string subsystem;   // its kernel subsystem ("tty"), empty if unknown
};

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

// AdvisePermission's text for the real device: its owner, group and mode, and where it is a
// character device, its kernel name and subsystem from sysfs. A device that cannot be
// examined gets a plain request for access.
std::string PermissionHint(const std::string& device);
