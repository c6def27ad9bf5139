/*
 * Carries out CWnd's operations on Qt widgets. Text passes through a pair of helpers that choose
 * the property by the kind of widget, and operations on a dialog item go through the virtual
 * GetDlgItem. SendMessage translates the few messages it knows into direct calls and answers 0 to
 * the rest. While a message handler runs, RunHandler keeps the default processing in m_default,
 * where Default finds it.
 */
#include "gui/framework/wnd.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QWindow>

#include "gui/framework/device_context.h"
#include "gui/framework/updown_widget.h"

// SetWindowPos compares only the addresses of these two; neither is bound to a window.
const CWnd CWnd::wndTopMost;
const CWnd CWnd::wndNoTopMost;

namespace {

// Takes the same kinds in the same order as WidgetText, so that text is read back from where it
// was written. Any other child widget is left alone, and so is nullptr, which qobject_cast passes
// through as nullptr.
void SetWidgetText(QWidget* w, const QString& text)
{
    // A label tells assistive technology of its new name itself.
    if (auto* label = qobject_cast<QLabel*>(w))
        label->setText(text);
    else if (auto* edit = qobject_cast<QLineEdit*>(w))
        edit->setText(text);
    else if (auto* button = qobject_cast<QAbstractButton*>(w))
        button->setText(text);
    else if (auto* box = qobject_cast<QGroupBox*>(w))
        box->setTitle(text);
    else if (w && w->isWindow())
        w->setWindowTitle(text);
}

QString WidgetText(const QWidget* w)
{
    if (auto* label = qobject_cast<const QLabel*>(w))
        return label->text();
    if (auto* edit = qobject_cast<const QLineEdit*>(w))
        return edit->text();
    if (auto* button = qobject_cast<const QAbstractButton*>(w))
        return button->text();
    if (auto* box = qobject_cast<const QGroupBox*>(w))
        return box->title();
    if (w && w->isWindow())
        return w->windowTitle();
    return {};
}

}  // namespace

// SetDlgItemText and SendDlgItemMessage rely on this virtual call: with this base answer the first
// does nothing and the second returns 0.
CWnd* CWnd::GetDlgItem(int) const
{
    return nullptr;
}

void CWnd::SetDlgItemText(int nID, const std::string& text)
{
    if (CWnd* item = GetDlgItem(nID))
        item->SetWindowText(text);
}

void CWnd::SetWindowText(const std::string& text)
{
    SetWidgetText(m_hWnd, QString::fromStdString(text));
}

std::string CWnd::GetWindowText() const
{
    return WidgetText(m_hWnd).toStdString();
}

BOOL CWnd::SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags)
{
    QWidget* w = m_hWnd;
    if (!w)
        return FALSE;
    if (!(nFlags & SWP_NOZORDER) && (pWndInsertAfter == &wndTopMost || pWndInsertAfter == &wndNoTopMost)) {
        const bool wanted = pWndInsertAfter == &wndTopMost;
        const bool current = w->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
        // Flags are touched only on a real change, so repeating the same request does not disturb
        // a visible window.
        if (wanted != current) {
            Qt::WindowFlags flags = w->windowFlags();
            flags.setFlag(Qt::WindowStaysOnTopHint, wanted);
            if (QWindow* handle = w->windowHandle()) {
                // setWindowFlags() would hide and re-create the window, and hiding a
                // dialog ends its modal run; telling the existing native window keeps
                // the run going and the window where it is.
                w->overrideWindowFlags(flags);
                // overrideWindowFlags changed only the widget's own record, which the next
                // comparison reads; this call changes the real window. Both are needed to keep the
                // two in step.
                handle->setFlags(flags);
            } else {
                // No native window exists yet, so there is none to re-create.
                w->setWindowFlags(flags);
            }
        }
    }
    // For a top-level widget, move places the corner of the frame while resize sets the size
    // without the frame.
    if (!(nFlags & SWP_NOMOVE))
        w->move(x, y);
    if (!(nFlags & SWP_NOSIZE))
        w->resize(cx, cy);
    return TRUE;
}

void CWnd::GetWindowRect(CRect* lpRect) const
{
    if (!lpRect)
        return;
    QRect r;
    // A child's geometry is relative to its parent, hence the mapping to screen coordinates. The
    // far edges are computed as left + width because QRect::right() is one less: left 10 and width
    // 100 give 110 here, where right() would say 109.
    if (QWidget* w = m_hWnd)
        r = w->isWindow() ? w->frameGeometry() : QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
    *lpRect = CRect{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

void CWnd::GetClientRect(CRect* lpRect) const
{
    if (!lpRect)
        return;
    const QSize s = m_hWnd ? m_hWnd->size() : QSize(0, 0);
    *lpRect = CRect{0, 0, s.width(), s.height()};
}

BOOL CWnd::IsIconic() const
{
    return m_hWnd && m_hWnd->isMinimized();
}

HICON CWnd::SetIcon(const HICON& hIcon, BOOL bBigIcon)
{
    HICON& slot = bBigIcon ? m_iconBig : m_iconSmall;
    HICON previous = slot;
    slot = hIcon;
    if (m_hWnd) {
        // One window icon carries both images; the desktop picks the size it needs.
        QIcon both;
        // Rebuilt from both slots each time, so setting one size keeps the other; an empty icon
        // has no sizes and adds nothing.
        for (const QIcon& icon : {m_iconBig, m_iconSmall})
            for (const QSize& size : icon.availableSizes())
                both.addPixmap(icon.pixmap(size));
        m_hWnd->setWindowIcon(both);
    }
    return previous;
}

void CWnd::SetFocus()
{
    if (m_hWnd)
        m_hWnd->setFocus(Qt::OtherFocusReason);
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == UDM_SETRANGE) {
        // The high word is the first bound and the low word the second, each read as a signed
        // 16-bit number: a high word of 0xFFFB is -5, not 65531.
        if (auto* updown = qobject_cast<tarvik::fw::UpDownWidget*>(m_hWnd.data()))
            updown->SetRange(static_cast<std::int16_t>(HIWORD(lParam)), static_cast<std::int16_t>(LOWORD(lParam)));
        return 0;
    }
    if (message == WM_ICONERASEBKGND && wParam) {
        CRect client;
        GetClientRect(&client);
        reinterpret_cast<CDC*>(wParam)->EraseBackground(client);
        return 1;
    }
    return 0;
}

LRESULT CWnd::SendDlgItemMessage(int nID, UINT message, WPARAM wParam, LPARAM lParam)
{
    CWnd* item = GetDlgItem(nID);
    return item ? item->SendMessage(message, wParam, lParam) : 0;
}

BOOL CWnd::DestroyWindow()
{
    QWidget* w = m_hWnd;
    if (!w)
        return FALSE;
    // Deletes the widget at once, together with its child widgets, so pointers to any of them are
    // invalid after this call.
    delete w;
    return TRUE;
}

void CWnd::Default()
{
    // Outside a handler m_default is empty and the call does nothing.
    if (m_default)
        m_default();
}

// The handler decides whether the default processing happens: it runs when the handler calls
// Default, once for each call, and not at all otherwise.
void CWnd::RunHandler(tarvik::fw::VoidHandler handler, std::function<void()> defaultProcessing)
{
    m_default = std::move(defaultProcessing);
    (this->*handler)();
    m_default = nullptr;
}
