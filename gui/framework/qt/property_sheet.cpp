#include "gui/framework/property_sheet.h"

#include <algorithm>

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QShortcut>
#include <QTabBar>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>

#include "gui/framework/qt/controls.h"
#include "gui/framework/qt/dialog_content.h"
#include "gui/framework/qt/dialog_font.h"
#include "gui/framework/qt/dialog_window.h"
#include "gui/framework/qt/handles.h"
#include "gui/framework/win_app.h"

using tarvik::fw::qt::HandleOf;
using tarvik::fw::qt::WidgetOf;

namespace {

// The area of one page inside the tabs. Assistive technology sees a pane named after the
// page, so that a screen reader moving into a control of another page says which page it
// came to (a plain widget is a filler, which screen readers pass over).
class PageArea : public QWidget {
    Q_OBJECT
public:
    explicit PageArea(const QString& title)
    {
        static const bool installed = [] {
            QAccessible::installFactory([](const QString& key, QObject* object) -> QAccessibleInterface* {
                if (key == QLatin1String(PageArea::staticMetaObject.className()))
                    if (auto* area = qobject_cast<PageArea*>(object))
                        return new QAccessibleWidget(area, QAccessible::Pane);
                return nullptr;
            });
            return true;
        }();
        (void)installed;
        setAccessibleName(title);
    }
};

// The stack that holds the page areas inside the tabs: a plain container to assistive
// technology, which a screen reader passes over, where Qt's own interface calls it a
// layered pane and has it said with the sheet's name before each page.
constexpr char kPageStack[] = "tarvikPageStack";

void MarkPageStack(QTabWidget& tabs)
{
    static const bool installed = [] {
        QAccessible::installFactory([](const QString& key, QObject* object) -> QAccessibleInterface* {
            if (key == QLatin1String(QStackedWidget::staticMetaObject.className()) && object->property(kPageStack).toBool())
                if (auto* stack = qobject_cast<QStackedWidget*>(object))
                    return new QAccessibleWidget(stack, QAccessible::Client);
            return nullptr;
        });
        return true;
    }();
    (void)installed;
    if (auto* stack = tabs.findChild<QStackedWidget*>(QString(), Qt::FindDirectChildrenOnly))
        stack->setProperty(kPageStack, true);
}

}  // namespace

class CPropertySheet::Window : public tarvik::fw::DialogWindow {
public:
    Window(QWidget* owner, CPropertySheet& sheet)
        : DialogWindow(owner, [&sheet](int nID) { sheet.SendCommand(nID); }),
          m_tabs(new QTabWidget(this)),
          m_ok(new tarvik::fw::PushButtonControl(this)),
          m_cancel(new tarvik::fw::PushButtonControl(this)),
          m_apply(new tarvik::fw::PushButtonControl(this)),
          m_help(new tarvik::fw::PushButtonControl(this))
    {
        m_ok->setText(QCoreApplication::translate("CPropertySheet", "OK"));
        m_cancel->setText(QCoreApplication::translate("CPropertySheet", "Cancel"));
        m_apply->setText(QCoreApplication::translate("CPropertySheet", "&Apply"));
        m_help->setText(QCoreApplication::translate("CPropertySheet", "Help"));
        MarkPageStack(*m_tabs);
        // No page ever reports a change, so Apply has nothing to apply.
        m_apply->setEnabled(false);
        auto* buttons = new QHBoxLayout;
        buttons->addStretch();
        for (QPushButton* b : {m_ok, m_cancel, m_apply, m_help})
            buttons->addWidget(b);
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(m_tabs);
        layout->addLayout(buttons);
        layout->setSizeConstraint(QLayout::SetFixedSize);
        connect(m_ok, &QPushButton::clicked, this, [&sheet] { sheet.SendCommand(IDOK); });
        connect(m_cancel, &QPushButton::clicked, this, [&sheet] { sheet.SendCommand(IDCANCEL); });
        connect(m_help, &QPushButton::clicked, this, [&sheet] { sheet.SendCommand(static_cast<int>(ID_HELP)); });
    }

    QTabWidget* m_tabs;
    QPushButton* m_ok;
    QPushButton* m_cancel;
    QPushButton* m_apply;
    QPushButton* m_help;
};

namespace {

// The sheet shows Help when the application handles the Help command.
DWORD DefaultSheetFlags()
{
    const CWinApp* app = AfxGetApp();
    const bool help = app && app->FindMessageEntry(WM_COMMAND, BN_CLICKED, ID_HELP);
    return PSH_PROPSHEETPAGE | (help ? PSH_HASHELP : 0);
}

}  // namespace

CPropertySheet::CPropertySheet(std::string caption, CWnd* pParentWnd, UINT iSelectPage)
    : m_strCaption(std::move(caption)), m_pParentWnd(pParentWnd)
{
    m_psh.dwFlags = DefaultSheetFlags();
    m_psh.nStartPage = iSelectPage;
}

// The pages may already be gone (they are often declared after the sheet); they let go
// of their windows at the end of DoModal, so the sheet does not look at them here.
CPropertySheet::~CPropertySheet()
{
    delete WidgetOf(m_pEnded.Get());
}

void CPropertySheet::AddPage(CPropertyPage* pPage)
{
    if (pPage && !m_pWindow)
        m_pages.push_back(pPage);
}

CPropertyPage* CPropertySheet::GetPage(int nPage) const
{
    return nPage >= 0 && nPage < GetPageCount() ? m_pages[static_cast<std::size_t>(nPage)] : nullptr;
}

int CPropertySheet::GetActiveIndex() const
{
    return m_pWindow ? m_nActive : -1;
}

CPropertyPage* CPropertySheet::GetActivePage() const
{
    return GetPage(GetActiveIndex());
}

BOOL CPropertySheet::SetActivePage(int nPage)
{
    return m_pWindow ? ChangePage(m_nActive, nPage) : FALSE;
}

BOOL CPropertySheet::CreatePageWindow(int nPage)
{
    CPropertyPage* page = GetPage(nPage);
    QWidget* container = m_pWindow->m_tabs->widget(nPage);
    if (!page->CreateFromTemplate(HandleOf(container)))
        return FALSE;
    // Page templates are created disabled and hidden; the sheet brings them to life.
    WidgetOf(*page)->setEnabled(true);
    WidgetOf(*page)->show();
    OrderTabStops();
    return TRUE;
}

// Tab goes from the tabs through the page in front, in its template's order, to the
// sheet's buttons. The pages' controls come last in Qt's focus chain otherwise, because
// they are made after the buttons; hidden pages are skipped by Tab anyway.
void CPropertySheet::OrderTabStops()
{
    QWidget* previous = m_pWindow->m_tabs->tabBar();
    for (CPropertyPage* page : m_pages) {
        if (!page->IsCreated())
            continue;
        for (QWidget* w : page->GetContent()->TabStops()) {
            QWidget::setTabOrder(previous, w);
            previous = w;
        }
    }
    for (QWidget* b : {m_pWindow->m_ok, m_pWindow->m_cancel, m_pWindow->m_apply, m_pWindow->m_help}) {
        QWidget::setTabOrder(previous, b);
        previous = b;
    }
}

BOOL CPropertySheet::ChangePage(int nFrom, int nTo)
{
    CPropertyPage* target = GetPage(nTo);
    if (!target || nTo == nFrom)
        return FALSE;
    if (CPropertyPage* current = GetPage(nFrom); current && !current->OnKillActive())
        return FALSE;
    if (!target->IsCreated() && !CreatePageWindow(nTo))
        return FALSE;
    {
        const QSignalBlocker blocker(m_pWindow->m_tabs);
        m_pWindow->m_tabs->setCurrentIndex(nTo);
    }
    m_nActive = nTo;
    m_pWindow->m_help->setEnabled((target->m_psp.dwFlags & PSP_HASHELP) != 0);
    target->OnSetActive();
    // The keyboard user lands on the new page's first control, as after opening the
    // sheet; one who is stepping through the tabs with the arrow keys stays on the tabs.
    if (m_pWindow->focusWidget() != m_pWindow->m_tabs->tabBar())
        if (QWidget* first = target->GetContent()->FirstTabStop())
            first->setFocus(Qt::TabFocusReason);
    return TRUE;
}

INT_PTR CPropertySheet::DoModal()
{
    if (m_pWindow || m_pages.empty())
        return -1;
    delete WidgetOf(m_pEnded.Get());
    for (CPropertyPage* page : m_pages) {
        if (!page->GetTemplate() || page->IsCreated())
            return -1;
        page->m_bFirstSetActive = true;
    }
    CWnd* ownerWnd = m_pParentWnd ? m_pParentWnd : (AfxGetApp() ? AfxGetApp()->m_pMainWnd : nullptr);
    QWidget* owner = ownerWnd && ownerWnd->GetSafeHwnd() ? WidgetOf(*ownerWnd)->window() : nullptr;
    m_pWindow = new Window(owner, *this);
    Attach(HandleOf(m_pWindow));
    m_pWindow->setWindowTitle(QString::fromStdString(m_strCaption));
    // The tabs are the sheet's list of pages to a screen reader, each a page tab named by
    // its title; the strip itself reads as the tab in front, so the name goes on the tabs'
    // widget.
    m_pWindow->m_tabs->setAccessibleName(QString::fromStdString(m_strCaption));
    // Every tab stays in sight: the sheet grows to its tabs instead of scrolling them.
    m_pWindow->m_tabs->setUsesScrollButtons(false);
    m_pWindow->m_tabs->setElideMode(Qt::ElideNone);
    m_pWindow->setFont(tarvik::fw::DialogFont(*m_pages.front()->GetTemplate()));
    m_pWindow->m_apply->setVisible(!(m_psh.dwFlags & PSH_NOAPPLYNOW));
    m_pWindow->m_help->setVisible((m_psh.dwFlags & PSH_HASHELP) != 0);
    // Shortcuts, not key presses: they reach the sheet before the focused control, and
    // some controls (drop-down lists) take Ctrl+Tab for themselves.
    const auto step = [this](int nStep) {
        SetActivePage((m_nActive + nStep + GetPageCount()) % GetPageCount());
    };
    auto* next = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Tab), m_pWindow);
    auto* previous = new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab), m_pWindow);
    QObject::connect(next, &QShortcut::activated, m_pWindow, [step] { step(1); });
    QObject::connect(previous, &QShortcut::activated, m_pWindow, [step] { step(-1); });
    for (CPropertyPage* page : m_pages) {
        const QString title = QString::fromStdString(page->GetTitle());
        m_pWindow->m_tabs->addTab(new PageArea(title), title);
    }
    // The sheet is as large as its largest page from the start, though the pages come
    // only when first shown: each is measured as it will be laid out, in its own tab and
    // style, so the sheet never changes its size while it runs.
    QSize pageSize;
    for (int i = 0; i < GetPageCount(); ++i)
        pageSize = pageSize.expandedTo(
            tarvik::fw::DialogContent::MeasureClientSize(*GetPage(i)->GetTemplate(), *m_pWindow->m_tabs->widget(i)));
    for (int i = 0; i < GetPageCount(); ++i)
        m_pWindow->m_tabs->widget(i)->setMinimumSize(pageSize);
    // A tab switch (click, Ctrl+Tab) is taken back at once and redone by ChangePage, so
    // that the page being left is still in front while it validates and can stay.
    QObject::connect(m_pWindow->m_tabs, &QTabWidget::currentChanged, m_pWindow, [this](int nTo) {
        {
            const QSignalBlocker blocker(m_pWindow->m_tabs);
            m_pWindow->m_tabs->setCurrentIndex(m_nActive);
        }
        ChangePage(m_nActive, nTo);
    });
    m_nActive = -1;
    m_nResult = -1;
    const int start = std::min(static_cast<int>(m_psh.nStartPage), GetPageCount() - 1);
    if (ChangePage(-1, start))
        m_pWindow->exec();
    const int result = m_nResult == -1 ? IDCANCEL : m_nResult;
    m_pWindow->hide();
    ReleasePages();
    m_pEnded.Set(HandleOf(m_pWindow));
    m_pWindow = nullptr;
    Attach(nullptr);
    m_nActive = -1;
    return result;
}

void CPropertySheet::SendCommand(int nID)
{
    if (!m_pWindow)
        return;
    if (nID == IDOK)
        OnSheetOK();
    else if (nID == IDCANCEL)
        OnSheetCancel();
    else if (nID == static_cast<int>(ID_HELP) && AfxGetApp())
        AfxGetApp()->OnCmdMsg(ID_HELP, BN_CLICKED);
}

void CPropertySheet::OnSheetOK()
{
    if (CPropertyPage* current = GetActivePage(); current && !current->OnKillActive())
        return;
    for (CPropertyPage* page : m_pages)
        if (page->IsCreated())
            page->OnOK();
    m_nResult = IDOK;
    m_pWindow->EndRun(IDOK);
}

void CPropertySheet::OnSheetCancel()
{
    for (CPropertyPage* page : m_pages)
        if (page->IsCreated())
            page->OnCancel();
    m_nResult = IDCANCEL;
    m_pWindow->EndRun(IDCANCEL);
}

void CPropertySheet::ReleasePages()
{
    for (CPropertyPage* page : m_pages)
        if (page->IsCreated())
            page->ReleaseWindow();
}

#include "property_sheet.moc"
