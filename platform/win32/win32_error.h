#pragma once
// A Win32 error code in the errno the rest of the program classifies and words: one
// table, so a missing port, a refused file or a full disk mean the same on both builds.

namespace tarvik::platform::win32 {

// The errno for a GetLastError() value; EIO for one that has no closer match.
int ErrnoOf(unsigned long win32Error);
// ErrnoOf(GetLastError()), for the call that just failed.
int LastErrno();
// The errno for a port's opening that failed: the system refuses a port that another
// program holds as access denied, and for a port that is what it nearly always means.
int OpenErrnoOf(unsigned long win32Error);

}  // namespace tarvik::platform::win32
