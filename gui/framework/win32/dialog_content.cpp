#include "gui/framework/win32/dialog_content.h"

#include <cstring>

#include "gui/framework/combo_box.h"
#include "gui/framework/resource_text.h"
#include "gui/framework/spin_button.h"
#include "gui/framework/static_ctrl.h"
#include "gui/framework/win32/controls.h"
#include "gui/framework/win32/dialog_resource.h"
#include "platform/win32/wide_text.h"

namespace tarvik::fw {
namespace {

using res::ControlKind;

constexpr wchar_t kContentProp[] = L"tarvik.content";

std::unique_ptr<CWnd> NewItem(ControlKind kind)
{
    switch (kind) {
    case ControlKind::Static:
    case ControlKind::Icon:
        return std::make_unique<CStatic>();
    case ControlKind::ComboBox:
        return std::make_unique<CComboBox>();
    case ControlKind::UpDown:
        return std::make_unique<CSpinButtonCtrl>();
    default:
        return std::make_unique<CWnd>();
    }
}

}  // namespace

DialogContent::DialogContent(const res::DialogTemplate& tmpl, Hooks hooks) : m_tmpl(tmpl), m_hooks(std::move(hooks))
{
    const std::vector<unsigned short> words = win32::BuildDialogResource(tmpl);
    m_resource.assign((words.size() + 1) / 2, 0);
    std::memcpy(m_resource.data(), words.data(), words.size() * sizeof(unsigned short));
    m_entries.reserve(tmpl.controls.size());
    for (const res::ControlTemplate& c : tmpl.controls)
        m_entries.push_back({&c, nullptr, nullptr, nullptr});
}

DialogContent::~DialogContent()
{
    // The window may outlive this (a property sheet deletes its pages with itself): from
    // now on its procedure hands nothing on.
    if (m_hWnd && IsWindow(m_hWnd)) {
        SetWindowLongPtrW(m_hWnd, DWLP_USER, 0);
        RemovePropW(m_hWnd, kContentProp);
    }
}

void DialogContent::Created(HWND hDlg)
{
    m_hWnd = hDlg;
    SetPropW(hDlg, kContentProp, this);
    // The dialog manager makes the controls in template order, each at the bottom of the
    // z-order, so the children in z-order are the template's controls.
    std::size_t i = 0;
    for (HWND child = GetWindow(hDlg, GW_CHILD); child && i < m_entries.size(); child = GetWindow(child, GW_HWNDNEXT))
        m_entries[i++].hWnd = child;
}

INT_PTR CALLBACK DialogContent::DialogProc(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam)
{
    return Dispatch(hDlg, message, wParam, lParam,
                    message == WM_INITDIALOG ? reinterpret_cast<DialogContent*>(lParam) : nullptr);
}

INT_PTR CALLBACK DialogContent::PageProc(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam)
{
    DialogContent* created = nullptr;
    if (message == WM_INITDIALOG)
        created = reinterpret_cast<DialogContent*>(reinterpret_cast<const PROPSHEETPAGEW*>(lParam)->lParam);
    return Dispatch(hDlg, message, wParam, lParam, created);
}

INT_PTR DialogContent::Dispatch(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam, DialogContent* created)
{
    if (created) {
        SetWindowLongPtrW(hDlg, DWLP_USER, reinterpret_cast<LONG_PTR>(created));
        created->Created(hDlg);
        return created->m_hooks.init ? created->m_hooks.init(hDlg) : TRUE;
    }
    auto* self = reinterpret_cast<DialogContent*>(GetWindowLongPtrW(hDlg, DWLP_USER));
    if (!self)
        return FALSE;
    switch (message) {
    case WM_COMMAND: {
        const int id = LOWORD(wParam);
        const UINT code = HIWORD(wParam);
        // A click, an access key, Enter or Esc (these two from the dialog manager, without a
        // control), or a list's new selection.
        if (self->m_hooks.command && (code == BN_CLICKED || code == CBN_SELCHANGE || lParam == 0))
            self->m_hooks.command(id, code == CBN_SELCHANGE ? CBN_SELCHANGE : BN_CLICKED);
        return TRUE;
    }
    case WM_CLOSE:
        if (self->m_hooks.command)
            self->m_hooks.command(IDCANCEL, BN_CLICKED);
        return TRUE;
    case WM_PAINT: {
        bool systemPaints = false;
        if (!self->m_hooks.paint || !self->m_hooks.paint([&systemPaints] { systemPaints = true; }))
            return FALSE;
        return systemPaints ? FALSE : TRUE;
    }
    case WM_QUERYDRAGICON:
        return self->m_hooks.dragIcon ? reinterpret_cast<INT_PTR>(self->m_hooks.dragIcon()) : 0;
    case WM_NOTIFY: {
        LRESULT result = 0;
        if (!self->m_hooks.notify || !self->m_hooks.notify(*reinterpret_cast<const NMHDR*>(lParam), result))
            return FALSE;
        SetWindowLongPtrW(hDlg, DWLP_MSGRESULT, result);
        return TRUE;
    }
    default:
        return FALSE;
    }
}

int DialogContent::IndexOf(int nID) const
{
    for (std::size_t i = 0; i < m_entries.size(); ++i)
        if (m_entries[i].tmpl->id == nID)
            return static_cast<int>(i);
    return -1;
}

HWND DialogContent::Control(int nID) const
{
    const int i = IndexOf(nID);
    return i < 0 ? nullptr : m_entries[static_cast<std::size_t>(i)].hWnd;
}

CWnd* DialogContent::ItemAt(std::size_t index)
{
    Entry& e = m_entries[index];
    if (!e.hWnd)
        return nullptr;
    if (e.bound && e.bound->GetSafeHwnd() == e.hWnd)
        return e.bound;
    if (!e.own) {
        e.own = NewItem(e.tmpl->kind);
        e.own->Attach(e.hWnd);
    }
    return e.own.get();
}

CWnd* DialogContent::Item(int nID)
{
    const int i = IndexOf(nID);
    return i < 0 ? nullptr : ItemAt(static_cast<std::size_t>(i));
}

void DialogContent::Bind(int nID, CWnd& rControl)
{
    const int i = IndexOf(nID);
    if (i < 0)
        return;
    Entry& e = m_entries[static_cast<std::size_t>(i)];
    rControl.Attach(e.hWnd);
    e.bound = &rControl;
}

CWnd* DialogContent::ItemBeside(HWND control, int step)
{
    auto* self = control ? static_cast<DialogContent*>(GetPropW(GetParent(control), kContentProp)) : nullptr;
    if (!self)
        return nullptr;
    for (std::size_t i = 0; i < self->m_entries.size(); ++i) {
        if (self->m_entries[i].hWnd != control)
            continue;
        const long long to = static_cast<long long>(i) + step;
        if (to < 0 || to >= static_cast<long long>(self->m_entries.size()))
            return nullptr;
        return self->ItemAt(static_cast<std::size_t>(to));
    }
    return nullptr;
}

std::vector<HWND> DialogContent::RadioGroup(int nID) const
{
    std::vector<HWND> group;
    const int first = IndexOf(nID);
    if (first < 0 || m_entries[static_cast<std::size_t>(first)].tmpl->kind != ControlKind::RadioButton)
        return group;
    for (std::size_t i = static_cast<std::size_t>(first); i < m_entries.size(); ++i) {
        const res::ControlTemplate& c = *m_entries[i].tmpl;
        if (i != static_cast<std::size_t>(first) && (c.style & res::style::kGroup))
            break;
        if (c.kind == ControlKind::RadioButton)
            group.push_back(m_entries[i].hWnd);
    }
    return group;
}

void DialogContent::FillLists() const
{
    for (const res::ComboInitData& data : m_tmpl.initData) {
        HWND combo = Control(data.id);
        if (!combo)
            continue;
        for (std::string_view item : data.items) {
            const std::string text = data.context ? ResourceText(data.context, item) : std::string(item);
            SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(platform::win32::Wide(text).c_str()));
        }
    }
}

}  // namespace tarvik::fw
