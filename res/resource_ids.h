#pragma once
// Numbers of the program's resources and of the controls in its dialog templates.

namespace tarvik::res {

// Dialog templates.
inline constexpr int IDD_MAIN_DLG = 102;
inline constexpr int IDD_FILTER_PAGE = 129;
inline constexpr int IDD_COMSETUP_PAGE = 130;
inline constexpr int IDD_ABOUT_PAGE = 131;
inline constexpr int IDD_OPTIONS_PAGE = 133;

// The program icon (a 32 x 32 and a 16 x 16 image).
inline constexpr int IDI_TARVIK = 128;

// Strings: the port-opening failures.
inline constexpr unsigned IDS_PORT_OPEN_FAILED = 32;
inline constexpr unsigned IDS_PORT_BUILD_FAILED = 33;
inline constexpr unsigned IDS_PORT_SET_FAILED = 34;
inline constexpr unsigned IDS_PORT_GET_FAILED = 35;
// Strings: a device path the profile cannot hold ("%1": the port name).
inline constexpr unsigned IDS_DEVICE_PATH_UNSTORABLE = 36;
// Strings: a profile that could not be written.
inline constexpr unsigned IDS_SETTINGS_NOT_SAVED = 37;
inline constexpr unsigned IDS_POSITION_NOT_SAVED = 38;
// Strings: the framework's input-validation prompts.
inline constexpr unsigned IDP_PARSE_INT = 61712;
inline constexpr unsigned IDP_PARSE_INT_RANGE = 61714;  // "%1" and "%2": the bounds
inline constexpr unsigned IDP_PARSE_UINT = 61719;

// Controls of the main window (template 102).
namespace main_dlg {
inline constexpr int kFilter[3] = {1004, 1005, 1006};  // radio buttons, one group
inline constexpr int kPassBand = 1008;                 // static text
inline constexpr int kLinkState = 1009;                // static text: the link to the KAM
inline constexpr int kProperties = 1016;               // push button
}  // namespace main_dlg

// Controls of the Bandwidth page (template 129), by preset row 0..2.
namespace filter_page {
inline constexpr int kCaption[3] = {1009, 1012, 1019};
inline constexpr int kLowFreq[3] = {1010, 1014, 1020};
inline constexpr int kHighFreq[3] = {1011, 1017, 1022};
inline constexpr int kSpinLow[3] = {1013, 1016, 1021};
inline constexpr int kSpinHigh[3] = {1015, 1018, 1023};
}  // namespace filter_page

// Controls of the Serial Port page (template 130): drop-down lists, and a drop-down with an
// edit field for the device of the chosen port.
namespace comsetup_page {
inline constexpr int kPort = 1017;
inline constexpr int kDevice = 1021;
inline constexpr int kBaudRate = 1018;
inline constexpr int kHandshake = 1019;
inline constexpr int kParity = 1020;
inline constexpr int kDataBits = 1022;
}  // namespace comsetup_page

// Controls of the Options page (template 133).
namespace options_page {
inline constexpr int kTopmost = 1022;       // check box
inline constexpr int kSavepos = 1023;       // check box
inline constexpr int kRestoreMark = 1024;   // edit
inline constexpr int kRestoreSpace = 1025;  // edit
inline constexpr int kSpinSpace = 1026;     // up-down beside 1025
inline constexpr int kSpinMark = 1027;      // up-down beside 1024
}  // namespace options_page

}  // namespace tarvik::res
