// What a refused device's message advises: joining its group only where that group may read
// and write it and is not root, otherwise a udev rule or another cause.

#include <gtest/gtest.h>

#include <grp.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "tests/platform/child_process.h"
#include "tests/support/scratch_config.h"
#include "gui/permission_hint.h"

namespace tarvik::test {
namespace {

constexpr uid_t kOperator = 1001;  // the user who was refused
constexpr uid_t kOtherUser = 1000;
// The table cases pass each group's name next to its number; the test on real files takes
// dialout's number from getgrnam instead, so it does not depend on the 20 here.
constexpr gid_t kDialout = 20, kTty = 5, kOtherUsersGroup = 1000;

// The mentions text is searched for as a substring. Where it starts and ends with a newline, the
// advice must hold that text as a line of its own.
struct AdviceCase {
    const char* name;
    DeviceAccess device;
    PermissionAdvice::Kind kind;
    const char* mentions;  // a line or phrase the advice must hold
};

// std::oct stays in force on a stream, so it is switched back before the group: mode 0660 prints
// as 660 and group 20 as 20.
void PrintTo(const AdviceCase& c, std::ostream* os)
{
    *os << c.name << ": " << c.device.path << " mode " << std::oct << c.device.mode << std::dec << " group "
        << c.device.group << " \"" << c.device.groupName << "\"";
}

class Advice : public testing::TestWithParam<AdviceCase> {};

TEST_P(Advice, OnlyASafeGroupThatHelpsIsEverSuggested)
{
    const AdviceCase& c = GetParam();
    const PermissionAdvice advice = AdvisePermission(c.device);
    EXPECT_EQ(advice.kind, c.kind) << advice.text;
    EXPECT_NE(advice.text.find(c.mentions), std::string::npos) << advice.text;
    // Joining root, a group such as tty that only writes, or one that gives root's powers
    // is never the advice.
    for (const char* group : {"root", "tty", "disk"})
        EXPECT_EQ(advice.text.find(std::string("adduser $USER ") + group), std::string::npos)
            << advice.text;
    // The closing parenthesis in the search text marks the end of the name, so a longer name that
    // merely starts the same does not match. A group without a name cannot be suggested and is
    // ruled out first.
    const bool suggestsItsGroup =
        !c.device.groupName.empty() &&
        advice.text.find("adduser $USER " + c.device.groupName + ")") != std::string::npos;
    // The device's own group may be suggested in two situations: when joining it is enough, or
    // when a rule is needed and the group is dialout already. RootDialout0640GroupCannotWrite is
    // the second: the rule hands the device to dialout with mode 0660, and the user then joins
    // that same group.
    EXPECT_EQ(suggestsItsGroup, c.kind == PermissionAdvice::JoinGroup ||
                                    (c.kind == PermissionAdvice::AskForRule &&
                                     c.device.groupName == "dialout"))
        << advice.text;
}

// The initialiser is positional: path, owner, group, mode, group name, refused user, kernel name,
// subsystem. Root owns this device with mode 0600, so kOperator gets nothing from any of the
// permission bits.
const DeviceAccess kUsb{"/dev/ttyUSB0", 0, 0, 0600, "root", kOperator, "ttyUSB0", "tty"};

// The device is taken by value, so kUsb stays as it is. Mode, group and group name are overwritten
// on each call, which is why cases that pass their own device leave those three as 0, 0 and "".
DeviceAccess With(mode_t mode, gid_t group, const char* groupName, DeviceAccess d = kUsb)
{
    d.mode = mode;
    d.group = group;
    d.groupName = groupName;
    return d;
}

// Some cases turn on a single octal digit. In 0620 the group may write but not read, and in 0640
// read but not write, so joining would not help. In 0060 the user is the owner and only the owner
// digit, 0, counts, even though the group has full access; hence the chmod advice. With no
// subsystem the rule line starts at KERNEL, and with no kernel name either, the advice names just
// the path.
INSTANTIATE_TEST_SUITE_P(
    Devices, Advice,
    testing::Values(
        AdviceCase{"RootRoot0600", kUsb, PermissionAdvice::AskForRule,
                   "\nSUBSYSTEM==\"tty\", KERNEL==\"ttyUSB0\", GROUP=\"dialout\", MODE=\"0660\"\n"},
        AdviceCase{"RootRoot0660", With(0660, 0, "root"), PermissionAdvice::AskForRule,
                   "it belongs to the group \"root\""},
        AdviceCase{"RootDialout0660", With(0660, kDialout, "dialout"), PermissionAdvice::JoinGroup,
                   "group \"dialout\", which may read and write it"},
        AdviceCase{"RootDialout0640GroupCannotWrite", With(0640, kDialout, "dialout"),
                   PermissionAdvice::AskForRule, "may not read and write it (mode 0640)"},
        AdviceCase{"RootTty0620",
                   With(0620, kTty, "tty", {"/dev/ttyS0", 0, 0, 0, "", kOperator, "ttyS0", "tty"}),
                   PermissionAdvice::AskForRule, "KERNEL==\"ttyS0\", GROUP=\"dialout\""},
        AdviceCase{"AnotherUsersOwn0600",
                   {"/dev/ttyACM0", kOtherUser, kOtherUsersGroup, 0600, "op", kOperator, "ttyACM0", "tty"},
                   PermissionAdvice::AskForRule, "its group \"op\" may not read and write it"},
        AdviceCase{"RootDisk0660", With(0660, 6, "disk", {"/dev/sdb", 0, 0, 0, "", kOperator, "sdb", "block"}),
                   PermissionAdvice::AskForRule, "its group \"disk\" gives far more than this device"},
        AdviceCase{"UnnamedGroup0660", With(0660, 4242, ""), PermissionAdvice::AskForRule,
                   "its group (4242) has no name"},
        AdviceCase{"KernelNameOnly",
                   {"/dev/ttyX", 0, 0, 0600, "root", kOperator, "ttyX", ""},
                   PermissionAdvice::AskForRule, "\nKERNEL==\"ttyX\", GROUP=\"dialout\", MODE=\"0660\"\n"},
        AdviceCase{"NothingKnownOfTheDevice",
                   {"/srv/port", 0, 0, 0600, "root", kOperator, "", ""},
                   PermissionAdvice::AskForRule, "read and write access to /srv/port; then join"},
        AdviceCase{"WorldWritable", With(0666, 0, "root"), PermissionAdvice::NotThePermissions,
                   "(mode 0666) already let you read and write it"},
        AdviceCase{"OwnedByTheUser",
                   {"/dev/ttyUSB1", kOperator, 0, 0600, "root", kOperator, "ttyUSB1", "tty"},
                   PermissionAdvice::NotThePermissions, "Ask the administrator."},
        AdviceCase{"OwnedByTheUserGroupOnly",
                   {"/dev/ttyUSB1", kOperator, kDialout, 0060, "dialout", kOperator, "ttyUSB1", "tty"},
                   PermissionAdvice::ChangeOwnMode, "chmod u+rw /dev/ttyUSB1"}),
    [](const testing::TestParamInfo<AdviceCase>& p) { return std::string(p.param.name); });

// The same advice for files on disk: their owner, group and mode as stat gives them.
TEST(PermissionHint, ReadsTheRealDevice)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "giving a file another owner and group needs root";
    if (const std::string why = test::WhyNoUnprivilegedUser(); !why.empty())
        GTEST_SKIP() << why;
    // getgrnam returns storage that later group lookups may overwrite. The number is copied into
    // the cases below before PermissionHint is first called, and the pointer is not used after
    // that.
    const group* dialout = getgrnam("dialout");
    if (!dialout)
        GTEST_SKIP() << "no dialout group on this machine";
    ScratchConfig dir;
    dir.WriteFile("tty", "");
    const std::string file = dir.PathOf("tty");
    // The test runs as root here, so user 0 is the one being advised. The last row makes that user
    // the owner with read and write access, while the others give the file to kOtherUser. The
    // advice follows the owner, group and mode, not root's ability to open the file anyway.
    const struct {
        uid_t owner;
        gid_t group;
        mode_t mode;
        const char* mentions;
    } cases[] = {
        {kOtherUser, dialout->gr_gid, 0660, "Join that group (for example with: sudo adduser $USER dialout)"},
        {kOtherUser, dialout->gr_gid, 0640, "\"dialout\" may not read and write it (mode 0640)"},
        {kOtherUser, 0, 0660, "it belongs to the group \"root\""},
        {0, 0, 0600, "(mode 0600) already let you"},
    };
    for (const auto& c : cases) {
        // One file serves all rows, so owner, group and mode are set afresh each time. If either
        // call fails the test stops, since the hint would then describe the previous row.
        ASSERT_EQ(chown(file.c_str(), c.owner, c.group), 0);
        ASSERT_EQ(chmod(file.c_str(), c.mode), 0);
        const std::string hint = PermissionHint(file);
        EXPECT_NE(hint.find(c.mentions), std::string::npos) << hint;
    }
    // With no file to stat, the advice falls back to a general sentence that leaves out the path.
    EXPECT_EQ(PermissionHint(dir.PathOf("absent")),
              "Ask the administrator for read and write access to the device.");
}

// A character device named through a link: the rule names the kernel's device and
// subsystem, as sysfs knows them, not the link.
TEST(PermissionHint, ARuleNamesTheKernelsDevice)
{
    ScratchConfig dir;
    const std::string node = dir.PathOf("node");
    // Major 1, minor 3 is the Linux null device. The node itself is called "node", so the names
    // "null" and "mem" expected below cannot come from its path.
    if (mknod(node.c_str(), S_IFCHR | 0600, makedev(1, 3)) != 0)
        GTEST_SKIP() << "cannot make a device node here";
    // The directory entry is major:minor and must match the makedev numbers above.
    if (!std::filesystem::exists("/sys/dev/char/1:3"))
        GTEST_SKIP() << "no sysfs";
    // Owned by root with mode 0600, the node would count as already accessible to a test running
    // as root, and no rule would be suggested.
    ASSERT_EQ(chown(node.c_str(), kOtherUser, 0), 0);
    std::filesystem::create_symlink(node, dir.PathOf("by-id-link"));
    const std::string hint = PermissionHint(dir.PathOf("by-id-link"));
    EXPECT_NE(hint.find("\nSUBSYSTEM==\"mem\", KERNEL==\"null\", GROUP=\"dialout\", MODE=\"0660\"\n"),
              std::string::npos)
        << hint;
}

}  // namespace
}  // namespace tarvik::test
