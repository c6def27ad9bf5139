#include "platform/win32/comm_win32.h"

#include <windows.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <utility>

#include "platform/system_comm.h"
#include "platform/win32/comm_dcb.h"
#include "platform/win32/wide_text.h"
#include "platform/win32/win32_error.h"

namespace tarvik::platform {

struct Win32Comm::Transfer {
    OVERLAPPED overlapped{};
    std::string data;  // the driver reads from here until the write is done
    bool active = false;

    Transfer() { overlapped.hEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr); }
    ~Transfer() { CloseHandle(overlapped.hEvent); }
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;
};

using win32::LastErrno;

namespace {

HANDLE Handle(CommHandle h) { return reinterpret_cast<HANDLE>(h); }

// "COM12" names a device only through the device namespace; a name already in it, or
// any other path the user gave, is taken as it is.
std::wstring DevicePath(const std::string& name)
{
    const bool comName = name.size() > 3 && (name[0] == 'C' || name[0] == 'c') &&
                         (name[1] == 'O' || name[1] == 'o') && (name[2] == 'M' || name[2] == 'm') &&
                         name.find_first_not_of("0123456789", 3) == std::string::npos;
    return comName ? L"\\\\.\\" + win32::Wide(name) : win32::Wide(name);
}

}  // namespace

Win32Comm::Win32Comm(DeviceResolver resolve) : m_resolve(std::move(resolve)) {}

Win32Comm::~Win32Comm()
{
    // A port left open by its owner: no write of ours may outlive its buffer.
    while (!m_writes.empty())
        Close(m_writes.begin()->first);
}

bool Win32Comm::Fail(int error)
{
    m_lastError.error = error;
    return false;
}

Win32Comm::Transfer& Win32Comm::WriteOf(CommHandle h)
{
    std::unique_ptr<Transfer>& t = m_writes[h];
    if (!t)
        t = std::make_unique<Transfer>();
    return *t;
}

// Ends the write in progress and waits until the driver has let go of its buffer.
void Win32Comm::Abandon(CommHandle h, Transfer& t)
{
    if (!t.active)
        return;
    CancelIoEx(Handle(h), &t.overlapped);
    DWORD done = 0;
    GetOverlappedResult(Handle(h), &t.overlapped, &done, TRUE);
    t.active = false;
}

CommHandle Win32Comm::Open(std::string_view deviceName)
{
    const std::string name = m_resolve ? m_resolve(deviceName) : std::string(deviceName);
    if (name.empty()) {
        m_lastError = {std::string(deviceName), ENOENT, {}};
        return kInvalidComm;
    }
    m_lastError = {name, 0, {}};
    HANDLE h = CreateFileW(DevicePath(name).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                           OPEN_EXISTING, FILE_FLAG_OVERLAPPED, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        Fail(win32::OpenErrnoOf(GetLastError()));
        return kInvalidComm;
    }
    if (const DWORD type = GetFileType(h); type != FILE_TYPE_CHAR) {
        // No type at all is a name with nothing behind it (Wine opens a port whose device
        // is gone); a file or a pipe is there, but no port.
        const bool nothing = type == FILE_TYPE_UNKNOWN && GetLastError() != NO_ERROR;
        CloseHandle(h);
        Fail(nothing ? ENOENT : ENOTTY);
        return kInvalidComm;
    }
    return reinterpret_cast<CommHandle>(h);
}

bool Win32Comm::GetState(CommHandle h, LineState& state)
{
    DCB dcb{};
    dcb.DCBlength = sizeof dcb;
    if (!GetCommState(Handle(h), &dcb))
        return Fail(LastErrno());
    state = win32::FromDcb(dcb);
    return true;
}

bool Win32Comm::BuildState(std::string_view mode, LineState& state)
{
    return BuildLineState(mode, state) || Fail(EINVAL);
}

bool Win32Comm::SetState(CommHandle h, const LineState& state)
{
    // Read first, so what the record does not hold (the XON/XOFF characters) stays the
    // driver's.
    DCB dcb{};
    dcb.DCBlength = sizeof dcb;
    if (!GetCommState(Handle(h), &dcb))
        return Fail(LastErrno());
    win32::ToDcb(state, dcb);
    return SetCommState(Handle(h), &dcb) || Fail(LastErrno());
}

bool Win32Comm::Purge(CommHandle h, uint32_t flags)
{
    if (flags & kPurgeTxAbort) {
        if (auto it = m_writes.find(h); it != m_writes.end())
            Abandon(h, *it->second);
    }
    return PurgeComm(Handle(h), flags) || Fail(LastErrno());
}

bool Win32Comm::SetTimeouts(CommHandle h, const CommTimeouts& t)
{
    COMMTIMEOUTS ct{t.readIntervalTimeout, t.readTotalTimeoutMultiplier, t.readTotalTimeoutConstant,
                    t.writeTotalTimeoutMultiplier, t.writeTotalTimeoutConstant};
    return SetCommTimeouts(Handle(h), &ct) || Fail(LastErrno());
}

bool Win32Comm::Write(CommHandle h, const char* data, size_t size, size_t& written)
{
    written = 0;
    Transfer& t = WriteOf(h);
    if (t.active) {
        if (!HasOverlappedIoCompleted(&t.overlapped))
            return true;
        DWORD done = 0;
        t.active = false;
        if (!GetOverlappedResult(Handle(h), &t.overlapped, &done, FALSE))
            return Fail(LastErrno());
        // The caller asks again from where it was told nothing went: what the finished
        // write took is the start of what it asks for now.
        if (done <= size && std::memcmp(data, t.data.data(), done) == 0) {
            written = done;
            return true;
        }
    }
    t.data.assign(data, size);
    ResetEvent(t.overlapped.hEvent);
    t.overlapped.Offset = t.overlapped.OffsetHigh = 0;
    if (WriteFile(Handle(h), t.data.data(), static_cast<DWORD>(t.data.size()), nullptr, &t.overlapped)) {
        DWORD done = 0;
        if (!GetOverlappedResult(Handle(h), &t.overlapped, &done, FALSE))
            return Fail(LastErrno());
        written = done;
        return true;
    }
    if (GetLastError() != ERROR_IO_PENDING)
        return Fail(LastErrno());
    // Taken only once the driver says so: until then a line that stalls has taken nothing,
    // as a full terminal buffer takes nothing on Linux.
    t.active = true;
    return true;
}

bool Win32Comm::WaitWritable(CommHandle h, int timeoutMs)
{
    auto it = m_writes.find(h);
    if (it == m_writes.end() || !it->second->active)
        return true;
    const DWORD wait = WaitForSingleObject(it->second->overlapped.hEvent, static_cast<DWORD>(timeoutMs));
    if (wait == WAIT_TIMEOUT)
        return Fail(ETIMEDOUT);
    return wait == WAIT_OBJECT_0 || Fail(LastErrno());
}

bool Win32Comm::Read(CommHandle h, char* data, size_t size, size_t& got)
{
    got = 0;
    // With the timeouts SetTimeouts was given the read returns at once with what is
    // buffered; it still needs an overlapped record on this handle.
    OVERLAPPED o{};
    o.hEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    DWORD done = 0;
    bool ok = ReadFile(Handle(h), data, static_cast<DWORD>(size), nullptr, &o) != 0;
    if (!ok && GetLastError() == ERROR_IO_PENDING) {
        // Timeouts that would make it wait: take what came and end it.
        if (WaitForSingleObject(o.hEvent, 0) == WAIT_TIMEOUT)
            CancelIoEx(Handle(h), &o);
        ok = true;
    }
    if (ok)
        ok = GetOverlappedResult(Handle(h), &o, &done, TRUE) || GetLastError() == ERROR_OPERATION_ABORTED;
    const int error = ok ? 0 : LastErrno();
    CloseHandle(o.hEvent);
    if (!ok)
        return Fail(error == 0 ? EIO : error);
    got = done;
    if (got > 0)
        return true;
    // Nothing to read: a device that went away says so only when asked for its state.
    DWORD errors = 0;
    return ClearCommError(Handle(h), &errors, nullptr) || Fail(EIO);
}

size_t Win32Comm::OutputPending(CommHandle h)
{
    size_t pending = 0;
    if (auto it = m_writes.find(h); it != m_writes.end() && it->second->active &&
                                    !HasOverlappedIoCompleted(&it->second->overlapped))
        pending = it->second->data.size();
    DWORD errors = 0;
    COMSTAT stat{};
    if (ClearCommError(Handle(h), &errors, &stat))
        pending += stat.cbOutQue;
    return pending;
}

bool Win32Comm::Close(CommHandle h)
{
    if (auto it = m_writes.find(h); it != m_writes.end()) {
        Abandon(h, *it->second);
        m_writes.erase(it);
    }
    return CloseHandle(Handle(h)) || Fail(LastErrno());
}

std::unique_ptr<CommApi> NewSystemComm(DeviceResolver resolve)
{
    return std::make_unique<Win32Comm>(std::move(resolve));
}

}  // namespace tarvik::platform
