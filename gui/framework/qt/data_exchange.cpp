/*
 * Moves values between a dialog's controls and program variables, in the direction that
 * m_bSaveAndValidate sets. Each DDX function asks PrepareCtrl for its control, which also notes it
 * as the last one used. When a text does not parse, Fail shows the prompt and puts the focus back
 * on that noted control. From then on PrepareCtrl answers null, so later exchanges through the
 * same object change neither variables nor controls.
 */
#include "gui/framework/data_exchange.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QtDebug>

#include "res/resource_ids.h"
#include "gui/framework/ddx_number.h"
#include "gui/framework/qt/dialog_content.h"
#include "gui/framework/qt/handles.h"
#include "gui/framework/message_box.h"
#include "gui/framework/resource_text.h"
#include "gui/framework/wnd.h"

using tarvik::fw::qt::HandleOf;
using tarvik::fw::qt::WidgetOf;

namespace {

QString TextOf(QWidget* w)
{
    CWnd wnd;
    wnd.Attach(HandleOf(w));
    return QString::fromStdString(wnd.GetWindowText());
}

void SetTextOf(QWidget* w, const QString& text)
{
    CWnd wnd;
    wnd.Attach(HandleOf(w));
    wnd.SetWindowText(text.toStdString());
}

// Number exchange shared by the signed and the unsigned DDX_Text.
template <class T, class Parse>
void ExchangeNumber(CDataExchange* pDX, int nIDC, T& value, Parse parse, unsigned nIdPrompt)
{
    QWidget* w = WidgetOf(pDX->PrepareCtrl(nIDC));
    if (!w)
        return;
    if (!pDX->m_bSaveAndValidate) {
        SetTextOf(w, QString::number(value));
        return;
    }
    // Parsing goes into a local, so a refused text leaves the caller's value as it was.
    T parsed{};
    if (parse(TextOf(w).toStdString(), parsed))
        value = parsed;
    else
        pDX->Fail(nIdPrompt, tarvik::fw::LoadString(nIdPrompt));
}

}  // namespace

CDataExchange::CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate, tarvik::fw::DialogContent& controls)
    : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd), m_controls(controls)
{
}

HWND CDataExchange::PrepareCtrl(int nIDC)
{
    // Returning before m_hLastCtrl is set keeps it on the control that failed.
    if (m_bFailed)
        return nullptr;
    QWidget* w = m_controls.Control(nIDC);
    if (!w)
        qWarning("Data exchange: the dialog has no control %d", nIDC);
    else
        m_hLastCtrl = HandleOf(w);
    return HandleOf(w);
}

void CDataExchange::Fail(UINT nIDPrompt, const std::string& text)
{
    if (m_bFailed)
        return;
    // Set before the message is shown, so that PrepareCtrl already refuses while the box is up.
    m_bFailed = true;
    AfxMessageBoxText(nIDPrompt, text);
    if (QWidget* w = WidgetOf(m_hLastCtrl)) {
        // The focus moves only after the message box has returned. In a plain edit the text is
        // selected as well, so that typing replaces it.
        w->setFocus(Qt::OtherFocusReason);
        if (auto* edit = qobject_cast<QLineEdit*>(w))
            edit->selectAll();
    }
}

void DDX_Text(CDataExchange* pDX, int nIDC, int& value)
{
    ExchangeNumber(pDX, nIDC, value, tarvik::fw::ParseDdxInt, tarvik::res::IDP_PARSE_INT);
}

void DDX_Text(CDataExchange* pDX, int nIDC, unsigned int& value)
{
    ExchangeNumber(pDX, nIDC, value, tarvik::fw::ParseDdxUInt, tarvik::res::IDP_PARSE_UINT);
}

void DDX_Text(CDataExchange* pDX, int nIDC, std::string& value)
{
    QWidget* w = WidgetOf(pDX->PrepareCtrl(nIDC));
    if (!w)
        return;
    if (pDX->m_bSaveAndValidate) {
        // A text the control still shows as it was given keeps its own bytes: one that is
        // not UTF-8 would otherwise come back with replacement characters.
        const QString shown = TextOf(w);
        // Example: a value with the lone byte 0xFF decodes to U+FFFD. If the control still shows
        // that character, both sides match and the byte stays.
        if (shown != QString::fromStdString(value))
            value = shown.toStdString();
    } else {
        SetTextOf(w, QString::fromStdString(value));
    }
}

void DDX_Check(CDataExchange* pDX, int nIDC, int& value)
{
    auto* box = qobject_cast<QCheckBox*>(WidgetOf(pDX->PrepareCtrl(nIDC)));
    if (!box)
        return;
    if (pDX->m_bSaveAndValidate) {
        const Qt::CheckState state = box->checkState();
        value = state == Qt::Checked ? 1 : state == Qt::PartiallyChecked ? 2 : 0;
        return;
    }
    // value is a reference, so this corrects the caller's variable too: 5 becomes 0.
    if (value < 0 || value > 2)
        value = 0;
    // With 0 or 1 a click only switches between two states; with 2 the user can also click back to
    // the partial one.
    box->setTristate(value == 2);
    box->setCheckState(value == 2 ? Qt::PartiallyChecked : value == 1 ? Qt::Checked : Qt::Unchecked);
}

void DDX_Radio(CDataExchange* pDX, int nIDC, int& value)
{
    if (!pDX->PrepareCtrl(nIDC))
        return;
    const std::vector<QRadioButton*> group = pDX->Controls().RadioGroup(nIDC);
    if (!pDX->m_bSaveAndValidate) {
        pDX->Controls().CheckRadio(group, value);
        return;
    }
    // Stays -1 when no button is on or nIDC is no radio button. With the second of three buttons
    // on, the loop gives 1.
    value = -1;
    for (std::size_t i = 0; i < group.size(); ++i)
        if (group[i]->isChecked())
            value = static_cast<int>(i);
}

void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index)
{
    auto* combo = qobject_cast<QComboBox*>(WidgetOf(pDX->PrepareCtrl(nIDC)));
    if (!combo)
        return;
    // Saving with nothing selected gives -1. An index outside the list, such as 5 with three
    // items, clears the selection but is left as it is in the variable.
    if (pDX->m_bSaveAndValidate)
        index = combo->currentIndex();
    else
        combo->setCurrentIndex(index >= 0 && index < combo->count() ? index : -1);
}

void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl)
{
    HWND w = pDX->PrepareCtrl(nIDC);
    // Binding happens in both directions, but is skipped once rControl holds this handle, so
    // repeated exchanges do not bind again.
    if (w && rControl.GetSafeHwnd() != w)
        pDX->Controls().Bind(nIDC, rControl);
}
