// What the port-opening messages say under their text: the device, the reason in plain
// words, and what the operator can do about it.

#include <gtest/gtest.h>

#include <grp.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <string>
#include <vector>

#include "res/resource_ids.h"
#include "tests/platform/child_process.h"
#include "tests/support/scratch_config.h"
#include "gui/port_message.h"

namespace tarvik::test {
namespace {

struct DetailCase {
    const char* name;
    PortStep step;
    int error;
    const char* firstLine;
    const char* hintMentions;  // nullptr: no hint line
};

void PrintTo(const DetailCase& c, std::ostream* os)
{
    *os << c.name << ": step " << static_cast<int>(c.step) << ", errno " << c.error;
}

class PortDetail : public testing::TestWithParam<DetailCase> {};

TEST_P(PortDetail, NamesTheDeviceTheReasonAndWhatToDo)
{
    const DetailCase& c = GetParam();
    const std::string detail = PortMessageDetail(PortResult::Failure(c.step, c.error, "/dev/ttyUSB7"), 1);
    const size_t newline = detail.find('\n');
    EXPECT_EQ(detail.substr(0, newline), c.firstLine);
    if (c.hintMentions)
        EXPECT_NE(detail.find(c.hintMentions, newline), std::string::npos) << detail;
    else
        EXPECT_EQ(newline, std::string::npos) << detail;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PortDetail,
    testing::Values(
        DetailCase{"Missing", PortStep::Open, ENOENT, "/dev/ttyUSB7 (COM2): no such device.", "[Devices]"},
        DetailCase{"MissingHintsById", PortStep::Open, ENXIO, "/dev/ttyUSB7 (COM2): no such device.",
                   "/dev/serial/by-id/"},
        DetailCase{"Held", PortStep::Open, EWOULDBLOCK,
                   "/dev/ttyUSB7 (COM2): busy, held by another program.",
                   "other copy of Tarvik"},
        DetailCase{"NotATerminal", PortStep::Open, ENOTTY, "/dev/ttyUSB7 (COM2): not a serial device.",
                   "[Devices]"},
        DetailCase{"SettingsRefused", PortStep::BuildState, EINVAL,
                   "/dev/ttyUSB7 (COM2): the stored port settings cannot be used.", "\"Serial Port\" page"},
        DetailCase{"DeviceRefusesSettings", PortStep::SetState, EINVAL,
                   "/dev/ttyUSB7 (COM2): the device does not take these settings (Invalid argument).",
                   "\"Serial Port\" page"},
        DetailCase{"OtherError", PortStep::GetState, EIO, "/dev/ttyUSB7 (COM2): Input/output error.", nullptr}),
    [](const testing::TestParamInfo<DetailCase>& p) { return std::string(p.param.name); });

// A group the test may give a file of its own that is not the group files get anyway:
// any group for root, one of the process's supplementary groups for anyone else.
std::optional<gid_t> OtherGroup()
{
    std::vector<gid_t> candidates;
    if (geteuid() == 0) {
        setgrent();
        while (const group* g = getgrent())
            candidates.push_back(g->gr_gid);
        endgrent();
    } else {
        candidates.resize(static_cast<size_t>(std::max(getgroups(0, nullptr), 0)));
        candidates.resize(static_cast<size_t>(std::max(getgroups(static_cast<int>(candidates.size()), candidates.data()), 0)));
    }
    for (gid_t gid : candidates)
        if (gid != getegid() && getgrgid(gid))
            return gid;
    return std::nullopt;
}

TEST(PortDetail, PermissionDeniedNamesTheGroupThatOwnsTheDevice)
{
    // Its owner's bits are all that count for the owner, so the file must be someone else's.
    if (geteuid() != 0)
        GTEST_SKIP() << "giving a file another owner needs root";
    if (const std::string why = test::WhyNoUnprivilegedUser(); !why.empty())
        GTEST_SKIP() << why;
    const std::optional<gid_t> gid = OtherGroup();
    if (!gid)
        GTEST_SKIP() << "no group other than the process's own to give a file";
    const std::string name = getgrgid(*gid)->gr_name;
    ScratchConfig dir;
    dir.WriteFile("tty", "");
    const std::string device = dir.PathOf("tty");
    ASSERT_EQ(chown(device.c_str(), 65534, *gid), 0) << name;
    ASSERT_EQ(chmod(device.c_str(), 0660), 0);  // a group that may read and write it

    const std::string detail = PortMessageDetail(PortResult::Failure(PortStep::Open, EACCES, device), 0);
    EXPECT_EQ(detail.substr(0, detail.find('\n')), device + " (COM1): permission denied.");
    EXPECT_NE(detail.find("group \"" + name + "\""), std::string::npos) << detail;
    EXPECT_NE(detail.find("adduser $USER " + name + ")"), std::string::npos) << detail;
    EXPECT_NE(detail.find("log in again"), std::string::npos) << detail;
}

// The box names the program that holds the device, as the link line does.
TEST(PortMessage, ABusyDeviceNamesItsHolder)
{
    PortResult busy = PortResult::Failure(PortStep::Open, EWOULDBLOCK, "/dev/ttyUSB0");
    busy.holder = {4711, "minicom"};
    const std::string detail = PortMessageDetail(busy, 0);
    EXPECT_EQ(detail.substr(0, detail.find('\n')), "/dev/ttyUSB0 (COM1): busy, held by minicom (process 4711).");
}

}  // namespace
}  // namespace tarvik::test
