#pragma once
// Message maps: per class, a table of (message, notification, control id, handler) that the
// framework searches, this class's table first, then its base classes' tables.
//
//   class CMyDlg : public CDialog {
//       ...
//       void OnApply();
//       DECLARE_MESSAGE_MAP()
//   };
//   (DECLARE_MESSAGE_MAP leaves the class in public access.)
//   BEGIN_MESSAGE_MAP(CMyDlg, CDialog)
//       ON_WM_PAINT()
//       ON_BN_CLICKED(1016, &CMyDlg::OnApply)
//   END_MESSAGE_MAP()

#include "gui/framework/framework_types.h"

class CCmdTarget;

namespace tarvik::fw {

using VoidHandler = void (CCmdTarget::*)();
using IconHandler = HICON (CCmdTarget::*)();

struct MessageMapEntry {
    UINT nMessage;  // WM_COMMAND for button clicks and commands, else the window message
    UINT nCode;     // notification code (BN_CLICKED, CBN_SELCHANGE) for WM_COMMAND, else 0
    UINT nID;       // control or command id for WM_COMMAND, else 0
    VoidHandler pfnVoid;
    IconHandler pfnIcon;  // WM_QUERYDRAGICON only
};

struct MessageMap {
    const MessageMap* (*pfnGetBaseMap)();  // nullptr at the root of the chain
    const MessageMapEntry* pEntries;       // ends with an entry whose nMessage is 0
};

}  // namespace tarvik::fw

// Anything that receives commands through a message map.
class CCmdTarget {
public:
    CCmdTarget() = default;
    CCmdTarget(const CCmdTarget&) = delete;
    CCmdTarget& operator=(const CCmdTarget&) = delete;
    virtual ~CCmdTarget() = default;

    // This object's map (the most derived class that declares one).
    virtual const tarvik::fw::MessageMap* GetMessageMap() const;
    static const tarvik::fw::MessageMap* GetThisMessageMap();

    // The first entry for (nMessage, nCode, nID) along the chain of maps, or nullptr.
    const tarvik::fw::MessageMapEntry* FindMessageEntry(UINT nMessage, UINT nCode, UINT nID) const;
    // Runs the handler mapped to notification nCode of control/command nID; FALSE when
    // the map has none.
    BOOL OnCmdMsg(UINT nID, UINT nCode);
};

#define DECLARE_MESSAGE_MAP()                                      \
public:                                                            \
    static const ::tarvik::fw::MessageMap* GetThisMessageMap();    \
    const ::tarvik::fw::MessageMap* GetMessageMap() const override;

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                        \
    const ::tarvik::fw::MessageMap* theClass::GetMessageMap() const                   \
    {                                                                                 \
        return GetThisMessageMap();                                                   \
    }                                                                                 \
    const ::tarvik::fw::MessageMap* theClass::GetThisMessageMap()                     \
    {                                                                                 \
        using ThisClass = theClass;                                                   \
        static const ::tarvik::fw::MessageMap* (*const pfnBase)() =                   \
            &baseClass::GetThisMessageMap;                                            \
        static const ::tarvik::fw::MessageMapEntry entries[] = {

#define END_MESSAGE_MAP()                                                \
            {0, 0, 0, nullptr, nullptr}};                                \
        static const ::tarvik::fw::MessageMap map{pfnBase, entries};     \
        return &map;                                                     \
    }

// void ThisClass::memberFxn(): a click on button id (also an access key or Enter on it).
#define ON_BN_CLICKED(id, memberFxn)                                                    \
    {WM_COMMAND, BN_CLICKED, static_cast<UINT>(id),                                     \
     static_cast<::tarvik::fw::VoidHandler>(static_cast<void (ThisClass::*)()>(memberFxn)), \
     nullptr},
// void ThisClass::memberFxn(): the selection of combo box id changed, by the user or by
// the program (the backend reports both alike).
#define ON_CBN_SELCHANGE(id, memberFxn)                                                 \
    {WM_COMMAND, CBN_SELCHANGE, static_cast<UINT>(id),                                  \
     static_cast<::tarvik::fw::VoidHandler>(static_cast<void (ThisClass::*)()>(memberFxn)), \
     nullptr},
// void ThisClass::memberFxn(): command id (IDOK, IDCANCEL, ID_HELP, a button's id).
#define ON_COMMAND(id, memberFxn) ON_BN_CLICKED(id, memberFxn)
// void ThisClass::OnPaint(): the window needs painting.
#define ON_WM_PAINT()                                                                   \
    {WM_PAINT, 0, 0,                                                                    \
     static_cast<::tarvik::fw::VoidHandler>(static_cast<void (ThisClass::*)()>(&ThisClass::OnPaint)), \
     nullptr},
// HICON ThisClass::OnQueryDragIcon(): the image to show while the minimised window is dragged.
#define ON_WM_QUERYDRAGICON()                                                           \
    {WM_QUERYDRAGICON, 0, 0, nullptr,                                                   \
     static_cast<::tarvik::fw::IconHandler>(static_cast<HICON (ThisClass::*)()>(&ThisClass::OnQueryDragIcon))},
