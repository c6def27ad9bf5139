#include "gui/framework/combo_box.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>

#include "gui/framework/qt/handles.h"

namespace {

QComboBox* Combo(const CComboBox& box)
{
    return qobject_cast<QComboBox*>(tarvik::fw::qt::WidgetOf(box));
}

}  // namespace

int CComboBox::GetCount() const
{
    QComboBox* combo = Combo(*this);
    return combo ? combo->count() : 0;
}

int CComboBox::AddString(const std::string& text)
{
    QComboBox* combo = Combo(*this);
    if (!combo)
        return CB_ERR;
    combo->addItem(QString::fromStdString(text));
    combo->view()->setMinimumWidth(combo->view()->sizeHintForColumn(0));
    return combo->count() - 1;
}

void CComboBox::ResetContent()
{
    QComboBox* combo = Combo(*this);
    if (!combo)
        return;
    combo->clear();
    // An edit field whose text was no item keeps it through clear().
    if (combo->isEditable())
        combo->clearEditText();
}

int CComboBox::GetCurSel() const
{
    QComboBox* combo = Combo(*this);
    return combo ? combo->currentIndex() : CB_ERR;
}

int CComboBox::SetCurSel(int nSelect)
{
    QComboBox* combo = Combo(*this);
    if (!combo)
        return CB_ERR;
    combo->setCurrentIndex(nSelect >= 0 && nSelect < combo->count() ? nSelect : -1);
    return combo->currentIndex();
}

int CComboBox::FindStringExact(int nStartAfter, const std::string& text) const
{
    QComboBox* combo = Combo(*this);
    if (!combo)
        return CB_ERR;
    const QString wanted = QString::fromStdString(text);
    for (int i = std::max(nStartAfter + 1, 0); i < combo->count(); ++i)
        if (combo->itemText(i) == wanted)
            return i;
    return CB_ERR;
}

BOOL CComboBox::SetEditSel(int nStartChar, int nEndChar)
{
    QComboBox* combo = Combo(*this);
    QLineEdit* edit = combo ? combo->lineEdit() : nullptr;
    if (!edit)
        return FALSE;
    if (nStartChar == 0 && nEndChar < 0)
        edit->selectAll();
    else if (nEndChar < 0)
        edit->setSelection(nStartChar, static_cast<int>(edit->text().size()) - nStartChar);
    else if (nStartChar == nEndChar)
        edit->setCursorPosition(nStartChar);
    else
        edit->setSelection(nStartChar, nEndChar - nStartChar);
    return TRUE;
}

DWORD CComboBox::GetEditSel() const
{
    QComboBox* combo = Combo(*this);
    const QLineEdit* edit = combo ? combo->lineEdit() : nullptr;
    if (!edit)
        return 0;
    const int start = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
    const int end = edit->hasSelectedText() ? edit->selectionEnd() : edit->cursorPosition();
    return static_cast<DWORD>(MAKELONG(start, end));
}
