#include "gui/framework/wnd.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QWindow>

#include "gui/framework/device_context.h"
#include "gui/framework/qt/dialog_content.h"
#include "gui/framework/qt/handles.h"
#include "gui/framework/qt/text_fit.h"
#include "gui/framework/qt/updown_widget.h"

using tarvik::fw::qt::WidgetOf;

namespace {

void SetWidgetText(QWidget* w, const QString& text)
{
    // A label tells assistive technology of its new name itself.
    if (auto* label = qobject_cast<QLabel*>(w))
        label->setText(text);
    else if (auto* edit = qobject_cast<QLineEdit*>(w))
        edit->setText(text);
    else if (auto* button = qobject_cast<QAbstractButton*>(w))
        tarvik::fw::SetWholeText(*button, text);
    else if (auto* box = qobject_cast<QGroupBox*>(w))
        box->setTitle(text);
    else if (auto* combo = qobject_cast<QComboBox*>(w)) {
        if (combo->isEditable())
            combo->setEditText(text);
    } else if (w && w->isWindow())
        w->setWindowTitle(text);
}

QString WidgetText(const QWidget* w)
{
    if (auto* label = qobject_cast<const QLabel*>(w))
        return label->text();
    if (auto* edit = qobject_cast<const QLineEdit*>(w))
        return edit->text();
    if (auto* button = qobject_cast<const QAbstractButton*>(w))
        return tarvik::fw::WholeText(*button);
    if (auto* box = qobject_cast<const QGroupBox*>(w))
        return box->title();
    if (auto* combo = qobject_cast<const QComboBox*>(w))
        return combo->currentText();
    if (w && w->isWindow())
        return w->windowTitle();
    return {};
}

}  // namespace

void CWnd::SetWindowText(const std::string& text)
{
    SetWidgetText(WidgetOf(*this), QString::fromStdString(text));
}

void CWnd::FitWindowText(const std::string& text)
{
    QWidget* w = WidgetOf(*this);
    if (tarvik::fw::DialogContent* content = w ? tarvik::fw::DialogContent::Holding(*w) : nullptr)
        content->FitText(*w, QString::fromStdString(text));
    else
        SetWindowText(text);
}

std::string CWnd::GetWindowText() const
{
    return WidgetText(WidgetOf(*this)).toStdString();
}

CWnd* CWnd::GetWindow(UINT nCmd) const
{
    if (nCmd != GW_HWNDNEXT && nCmd != GW_HWNDPREV)
        return nullptr;
    QWidget* w = WidgetOf(*this);
    return w ? tarvik::fw::DialogContent::ItemBeside(*w, nCmd == GW_HWNDNEXT ? 1 : -1) : nullptr;
}

UINT CWnd::IsDlgButtonChecked(int nID) const
{
    CWnd* item = GetDlgItem(nID);
    if (auto* box = qobject_cast<QCheckBox*>(item ? WidgetOf(*item) : nullptr))
        return box->checkState() == Qt::Checked ? BST_CHECKED
               : box->checkState() == Qt::PartiallyChecked ? BST_INDETERMINATE : BST_UNCHECKED;
    auto* button = qobject_cast<QAbstractButton*>(item ? WidgetOf(*item) : nullptr);
    return button && button->isChecked() ? BST_CHECKED : BST_UNCHECKED;
}

BOOL CWnd::SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags)
{
    QWidget* w = WidgetOf(*this);
    if (!w)
        return FALSE;
    if (!(nFlags & SWP_NOZORDER) && (pWndInsertAfter == &wndTopMost || pWndInsertAfter == &wndNoTopMost)) {
        const bool wanted = pWndInsertAfter == &wndTopMost;
        const bool current = w->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
        if (wanted != current) {
            Qt::WindowFlags flags = w->windowFlags();
            flags.setFlag(Qt::WindowStaysOnTopHint, wanted);
            if (QWindow* handle = w->windowHandle()) {
                // setWindowFlags() would hide and re-create the window, and hiding a
                // dialog ends its modal run; telling the existing native window keeps
                // the run going and the window where it is.
                w->overrideWindowFlags(flags);
                handle->setFlags(flags);
            } else {
                w->setWindowFlags(flags);
            }
        }
    }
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
    if (QWidget* w = WidgetOf(*this))
        r = w->isWindow() ? w->frameGeometry() : QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
    *lpRect = CRect{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

void CWnd::GetClientRect(CRect* lpRect) const
{
    if (!lpRect)
        return;
    const QWidget* w = WidgetOf(*this);
    const QSize s = w ? w->size() : QSize(0, 0);
    *lpRect = CRect{0, 0, s.width(), s.height()};
}

BOOL CWnd::IsIconic() const
{
    const QWidget* w = WidgetOf(*this);
    return w && w->isMinimized();
}

HICON CWnd::SetIcon(HICON hIcon, BOOL bBigIcon)
{
    HICON& slot = bBigIcon ? m_iconBig : m_iconSmall;
    HICON previous = slot;
    slot = hIcon;
    if (QWidget* w = WidgetOf(*this)) {
        // One window icon carries both images; the desktop picks the size it needs.
        QIcon both;
        for (HICON handle : {m_iconBig, m_iconSmall}) {
            const QIcon& icon = tarvik::fw::qt::IconOf(handle);
            for (const QSize& size : icon.availableSizes())
                both.addPixmap(icon.pixmap(size));
        }
        w->setWindowIcon(both);
    }
    return previous;
}

void CWnd::SetFocus()
{
    if (QWidget* w = WidgetOf(*this))
        w->setFocus(Qt::OtherFocusReason);
}

BOOL CWnd::EnableWindow(BOOL bEnable)
{
    QWidget* w = WidgetOf(*this);
    if (!w)
        return FALSE;
    const BOOL wasDisabled = w->isEnabled() ? FALSE : TRUE;
    w->setEnabled(bEnable != FALSE);
    return wasDisabled;
}

BOOL CWnd::IsWindowEnabled() const
{
    const QWidget* w = WidgetOf(*this);
    return w && w->isEnabled();
}

BOOL CWnd::SetForegroundWindow()
{
    QWidget* window = WidgetOf(*this);
    if (!window)
        return FALSE;
    window->showNormal();
    window->raise();
    window->activateWindow();
    // Woken by a bus call rather than by input, the toolkit's last X timestamp is older
    // than whatever focus change the user made since, and X ignores a focus request
    // older than that. The request above updates the window's user time, whose property
    // notification brings a current server timestamp back; asking again once it has
    // been read carries that timestamp. Where a window manager decides, it is asked twice.
    QTimer::singleShot(50, window, [target = QPointer<QWidget>(window)] {
        if (target && target->isVisible())
            target->activateWindow();
    });
    return TRUE;
}

void CWnd::SetAccessibleName(const std::string& name)
{
    QWidget* w = WidgetOf(*this);
    if (const QString text = QString::fromStdString(name); w && w->accessibleName() != text)
        w->setAccessibleName(text);
}

std::string CWnd::GetAccessibleName() const
{
    const QWidget* w = WidgetOf(*this);
    return w ? w->accessibleName().toStdString() : std::string();
}

void CWnd::SetAccessibleDescription(const std::string& description)
{
    QWidget* w = WidgetOf(*this);
    if (const QString text = QString::fromStdString(description); w && w->accessibleDescription() != text)
        w->setAccessibleDescription(text);
}

std::string CWnd::GetAccessibleDescription() const
{
    const QWidget* w = WidgetOf(*this);
    return w ? w->accessibleDescription().toStdString() : std::string();
}

void CWnd::SetToolTipText(const std::string& text)
{
    if (QWidget* w = WidgetOf(*this))
        w->setToolTip(QString::fromStdString(text));
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == UDM_SETRANGE) {
        if (auto* updown = qobject_cast<tarvik::fw::UpDownWidget*>(WidgetOf(*this)))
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

BOOL CWnd::DestroyWindow()
{
    QWidget* w = WidgetOf(*this);
    if (!w)
        return FALSE;
    delete w;
    return TRUE;
}
