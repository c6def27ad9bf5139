#include "gui/permission_hint.h"

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string_view>

#include "gui/framework/resource_text.h"

using tarvik::fw::FillArgs;
using tarvik::fw::TrText;

namespace {

// Debian's group for serial devices: the one a rule should hand a device to, whatever group
// the device has now (joining "tty", say, would let one read other people's terminals).
constexpr const char* kSerialGroup = "dialout";

// Groups whose members hold far more than one device (raw disks, memory, passwords, root
// through sudo or a container daemon): never worth joining for a serial port.
bool GrantsTooMuch(const std::string& group)
{
    static constexpr std::string_view kGroups[] = {"disk", "kmem", "shadow", "sudo",
                                                   "wheel", "adm", "docker"};
    for (std::string_view g : kGroups)
        if (group == g)
            return true;
    return false;
}

std::string Octal(std::uint32_t mode)
{
    char text[8];
    std::snprintf(text, sizeof text, "%04o", static_cast<unsigned>(mode & 07777));
    return text;
}

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

std::string JoinCommand(const std::string& group) { return "sudo adduser $USER " + group; }

// Why the device's group is no way in.
std::string WhyNotItsGroup(const DeviceAccess& d)
{
    if (d.group == 0)
        return TrText("PermissionHint", "it belongs to the group \"root\"");
    if (d.groupName.empty())
        return FillArgs(TrText("PermissionHint", "its group (%1) has no name"), {std::to_string(d.group)});
    if (GrantsTooMuch(d.groupName))
        return FillArgs(TrText("PermissionHint", "its group %1 gives far more than this device"),
                        {Quoted(d.groupName)});
    return FillArgs(TrText("PermissionHint", "its group %1 may not read and write it (mode %2)"),
                    {Quoted(d.groupName), Octal(d.mode)});
}

// A rule line matching the device by what is known of it; empty when nothing is.
std::string UdevRule(const DeviceAccess& d)
{
    if (d.kernelName.empty())
        return {};
    std::string rule;
    if (!d.subsystem.empty())
        rule += "SUBSYSTEM==" + Quoted(d.subsystem) + ", ";
    rule += "KERNEL==" + Quoted(d.kernelName) + ", GROUP=" + Quoted(kSerialGroup) +
            ", MODE=\"0660\"";
    return rule;
}

}  // namespace

PermissionAdvice AdvisePermission(const DeviceAccess& d)
{
    const bool owned = d.owner == d.user;
    const bool everyoneMay = (d.mode & 0006) == 0006;
    if (owned && (d.mode & 0600) != 0600 && !everyoneMay)
        // For its owner only the owner's bits count: joining any group would change nothing.
        return {PermissionAdvice::ChangeOwnMode,
                FillArgs(TrText("PermissionHint", "The device is yours, but its mode (%1) does not let its owner read "
                                                  "and write it. Give yourself access with: chmod u+rw %2"),
                         {Octal(d.mode), d.path})};
    if (owned || everyoneMay)
        return {PermissionAdvice::NotThePermissions,
                FillArgs(TrText("PermissionHint", "Its permissions (mode %1) already let you read and write it, so "
                                                  "something else refuses access: a file system mounted read-only or "
                                                  "without device access (nodev), or a security policy. Ask the "
                                                  "administrator."),
                         {Octal(d.mode)})};

    if (d.group != 0 && !d.groupName.empty() && !GrantsTooMuch(d.groupName) &&
        (d.mode & 0060) == 0060)
        return {PermissionAdvice::JoinGroup,
                FillArgs(TrText("PermissionHint", "The device belongs to the group %1, which may read and write it. "
                                                  "Join that group (for example with: %2) and log in again."),
                         {Quoted(d.groupName), JoinCommand(d.groupName)})};

    const std::string rule = UdevRule(d);
    std::string text =
        FillArgs(TrText("PermissionHint", "Joining its group would not help: %1. "), {WhyNotItsGroup(d)});
    if (rule.empty())
        text += FillArgs(TrText("PermissionHint", "Ask the administrator to give the group %1 read and write "
                                                  "access to %2; then join that group (%3) and log in again."),
                         {Quoted(kSerialGroup), d.path, JoinCommand(kSerialGroup)});
    else
        text += FillArgs(TrText("PermissionHint", "An administrator can give the group %1 access with a udev rule, "
                                                  "this line in /etc/udev/rules.d/60-serial.rules:\n%2\nthen run "
                                                  "\"sudo udevadm trigger\", join that group (%3) and log in again."),
                         {Quoted(kSerialGroup), rule, JoinCommand(kSerialGroup)});
    return {PermissionAdvice::AskForRule, text};
}

std::string PermissionHint(const std::string& device)
{
    const std::optional<DeviceAccess> access = tarvik::platform::ExamineDevice(device);
    if (!access)
        return TrText("PermissionHint", "Ask the administrator for read and write access to the device.");
    return AdvisePermission(*access).text;
}
