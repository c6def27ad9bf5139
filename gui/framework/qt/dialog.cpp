#include "gui/framework/dialog.h"

#include <algorithm>

#include <QScreen>

#include "gui/framework/data_exchange.h"
#include "gui/framework/qt/dialog_content.h"
#include "gui/framework/qt/dialog_font.h"
#include "gui/framework/qt/dialog_window.h"
#include "gui/framework/qt/handles.h"
#include "gui/framework/resource_text.h"

using namespace tarvik::res::style;
using tarvik::fw::DialogContent;
using tarvik::fw::DialogUnits;
using tarvik::fw::DialogWindow;
using tarvik::fw::qt::HandleOf;
using tarvik::fw::qt::WidgetOf;

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd)
    : m_pTemplate(tarvik::res::FindDialogTemplate(static_cast<int>(nIDTemplate))), m_pParentWnd(pParentWnd)
{
}

CDialog::CDialog(const tarvik::res::DialogTemplate& tmpl, CWnd* pParentWnd)
    : m_pTemplate(&tmpl), m_pParentWnd(pParentWnd)
{
}

CDialog::~CDialog()
{
    m_content.reset();
    delete WidgetOf(*this);
}

BOOL CDialog::CreateFromTemplate(HWND hParent)
{
    QWidget* parent = WidgetOf(hParent);
    if (!m_pTemplate || GetSafeHwnd())
        return FALSE;
    const tarvik::res::DialogTemplate& t = *m_pTemplate;
    QWidget* window = nullptr;
    DialogWindow* dialog = nullptr;
    if (parent) {
        window = new QWidget(parent);
    } else {
        QWidget* owner = m_pParentWnd && m_pParentWnd->GetSafeHwnd() ? WidgetOf(*m_pParentWnd)->window() : nullptr;
        dialog = new DialogWindow(owner, [this](int nID) { SendCommand(nID); });
        // An application window is a normal top-level window with a task-bar button.
        Qt::WindowFlags flags = (t.exStyle & kExAppWindow) ? Qt::Window : Qt::Dialog;
        flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
        if (t.style & kSysMenu)
            flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        if ((t.style & kMinimizeBox) && (t.style & kSysMenu))
            flags |= Qt::WindowMinimizeButtonHint;
        dialog->setWindowFlags(flags);
        dialog->SetPaintHandler([this, dialog](QPaintEvent* e) {
            return DispatchPaint([dialog, e] { dialog->PaintDefault(e); });
        });
        dialog->setWindowTitle(QString::fromStdString(tarvik::fw::DialogText(t.caption)));
        window = dialog;
    }
    window->setFont(tarvik::fw::DialogFont(t));
    Attach(HandleOf(window));
    // The controls decide the units: they may need more room than the dialog font gives.
    m_content = std::make_unique<DialogContent>(t, *window, [this](int nID, UINT nCode) { SendNotify(nID, nCode); });
    const DialogUnits& units = m_content->Units();
    if (dialog) {
        // No sizing border: the client area is the template's.
        dialog->setFixedSize(m_content->ClientSize());
        dialog->move(units.ToPixelsX(t.x), units.ToPixelsY(t.y));
    } else {
        window->resize(m_content->ClientSize());
    }
    m_ptBeforeInit = {window->pos().x(), window->pos().y()};
    if (OnInitDialog())
        if (QWidget* first = m_content->FirstTabStop())
            first->setFocus(Qt::TabFocusReason);
    return TRUE;
}

void CDialog::CenterIfUnplaced()
{
    QWidget* w = WidgetOf(*this);
    const bool ownerEnabled = m_pParentWnd && m_pParentWnd->GetSafeHwnd() && WidgetOf(*m_pParentWnd)->isEnabled();
    if (!w || w->pos() != QPoint(m_ptBeforeInit.x, m_ptBeforeInit.y) || ownerEnabled || m_pTemplate->x != 0 || m_pTemplate->y != 0 ||
        (m_pTemplate->style & kCenter))
        return;
    QScreen* screen = w->screen();
    if (!screen)
        return;
    // With its native window made, the window knows its frame where the platform can tell
    // before the window is shown, so the outer rectangle is what gets centred.
    w->winId();
    const QRect work = screen->availableGeometry();
    const QSize size = w->frameGeometry().size();
    int x = work.left() + (work.width() - size.width()) / 2;
    int y = work.top() + (work.height() - size.height()) / 2;
    // Keep it inside the work area, the top-left corner first.
    x = std::max(work.left(), std::min(x, work.left() + work.width() - size.width()));
    y = std::max(work.top(), std::min(y, work.top() + work.height() - size.height()));
    w->move(x, y);
}

INT_PTR CDialog::DoModal()
{
    if (GetSafeHwnd() || m_bInModal)
        return -1;
    m_nModalResult = -1;
    m_bEnded = false;
    m_bDestroyRequested = false;
    if (!CreateFromTemplate(nullptr))
        return -1;
    auto* window = static_cast<DialogWindow*>(WidgetOf(*this));
    CenterIfUnplaced();
    if (!m_bEnded) {
        m_bInModal = true;
        window->exec();
        m_bInModal = false;
        // Closed by something other than EndDialog (the window was hidden): a cancel.
        if (!m_bEnded)
            m_nModalResult = IDCANCEL;
    }
    if (QWidget* w = WidgetOf(*this))
        w->hide();
    if (m_bDestroyRequested)
        CDialog::DestroyWindow();
    else
        DestroyWindow();
    return m_nModalResult;
}

void CDialog::EndDialog(int nResult)
{
    m_nModalResult = nResult;
    m_bEnded = true;
    if (auto* window = qobject_cast<DialogWindow*>(WidgetOf(*this)))
        window->EndRun(nResult);
}

BOOL CDialog::DestroyWindow()
{
    if (!GetSafeHwnd())
        return FALSE;
    if (m_bInModal) {
        // Deleting the window under its own modal run would pull the floor from under
        // it; the run ends and DoModal finishes the job.
        m_bDestroyRequested = true;
        EndDialog(IDCANCEL);
        return TRUE;
    }
    WidgetOf(*this)->hide();
    m_content.reset();
    return CWnd::DestroyWindow();
}

void CDialog::ReleaseWindow()
{
    m_content.reset();
    Attach(nullptr);
}

CWnd* CDialog::GetDlgItem(int nID) const
{
    return m_content ? m_content->Item(nID) : nullptr;
}

BOOL CDialog::OnInitDialog()
{
    m_content->FillLists();
    UpdateData(FALSE);
    return TRUE;
}
