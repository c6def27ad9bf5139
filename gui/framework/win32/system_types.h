#pragma once
// The framework's vocabulary on Windows is the system's own (framework_types.h takes it from
// here): its types, handles, message numbers and macros, so the backend hands the system's
// values straight through and no name is defined twice.

#include <windows.h>
#include <commctrl.h>

// These stand for a system call's A/W pair and would rename the framework's members and
// functions of the same name (CWnd::SendMessage, CWinApp::LoadIcon, fw::LoadString, the
// profile's operations) in some files and not in others; the backend calls the W forms.
#undef SendMessage
#undef SendDlgItemMessage
#undef SetWindowText
#undef GetWindowText
#undef SetDlgItemText
#undef LoadIcon
#undef LoadString
#undef GetProfileInt
#undef GetProfileString
#undef WriteProfileString
// The common controls' message macros send through this one.
#undef SNDMSG
#define SNDMSG ::SendMessageW
// res/ names the up-down styles as constants of the same values.
#undef UDS_SETBUDDYINT
#undef UDS_ALIGNRIGHT
#undef UDS_AUTOBUDDY
#undef UDS_ARROWKEYS
#undef UDS_NOTHOUSANDS
