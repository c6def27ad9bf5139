#include "gui/framework/qt/edit_control.h"

#include <algorithm>

#include <QAccessible>
#include <QAccessibleWidget>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionFrame>

#include "gui/framework/ddx_number.h"

namespace tarvik::fw {
namespace {

class EditAccessible : public QAccessibleWidget,
                       public QAccessibleTextInterface,
                       public QAccessibleEditableTextInterface,
                       public QAccessibleValueInterface {
public:
    explicit EditAccessible(EditControl* w) : QAccessibleWidget(w, QAccessible::EditableText) {}

    QAccessible::Role role() const override
    {
        return Edit()->Stepper() ? QAccessible::SpinBox : QAccessible::EditableText;
    }

    void* interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::ValueInterface)
            return Edit()->Stepper() ? static_cast<QAccessibleValueInterface*>(this) : nullptr;
        if (t == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        if (t == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.editable = !Edit()->isReadOnly();
        s.readOnly = Edit()->isReadOnly();
        s.selectableText = true;
        return s;
    }

    // A spin box is named by its own name alone: a screen reader says a spin box's label
    // and its name both, where the name already holds the label's words.
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(QAccessible::Relation match) const override
    {
        auto all = QAccessibleWidget::relations(match);
        if (Edit()->Stepper())
            all.removeIf([](const auto& r) { return r.second & QAccessible::Label; });
        return all;
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return Edit()->text();
        return QAccessibleWidget::text(t);
    }

    void setText(QAccessible::Text t, const QString& text) override
    {
        if (t == QAccessible::Value && !Edit()->isReadOnly())
            Edit()->setText(text);
        else
            QAccessibleWidget::setText(t, text);
    }

    // The selection: a line edit has one at most.
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override
    {
        *startOffset = *endOffset = 0;
        if (selectionIndex != 0 || !Edit()->hasSelectedText())
            return;
        *startOffset = Edit()->selectionStart();
        *endOffset = Edit()->selectionEnd();
    }
    int selectionCount() const override { return Edit()->hasSelectedText() ? 1 : 0; }
    void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }
    void removeSelection(int selectionIndex) override
    {
        if (selectionIndex == 0)
            Edit()->deselect();
    }
    void setSelection(int selectionIndex, int startOffset, int endOffset) override
    {
        if (selectionIndex != 0)
            return;
        const int start = Bound(startOffset);
        Edit()->setSelection(start, Bound(endOffset) - start);
    }

    int cursorPosition() const override { return Edit()->InStep() ? 0 : Edit()->cursorPosition(); }
    void setCursorPosition(int position) override { Edit()->setCursorPosition(Bound(position)); }

    QString text(int startOffset, int endOffset) const override
    {
        const int start = Bound(startOffset);
        // -1 stands for the end of the text.
        const int end = endOffset < 0 ? characterCount() : Bound(endOffset);
        return end > start ? Edit()->text().mid(start, end - start) : QString();
    }
    int characterCount() const override { return static_cast<int>(Edit()->text().size()); }

    QRect characterRect(int offset) const override
    {
        QStyleOptionFrame opt;
        opt.initFrom(Edit());
        const QRect room = Edit()->style()->subElementRect(QStyle::SE_LineEditContents, &opt, Edit());
        const QString text = Edit()->displayText();
        const int at = Bound(offset);
        const QFontMetrics fm = Edit()->fontMetrics();
        const int x = room.left() + fm.horizontalAdvance(text.left(at));
        const int w = at < text.size() ? fm.horizontalAdvance(text.at(at)) : 0;
        return QRect(Edit()->mapToGlobal(QPoint(x, room.top())), QSize(w, room.height()));
    }
    int offsetAtPoint(const QPoint& point) const override
    {
        const QPoint local = Edit()->mapFromGlobal(point);
        return Edit()->rect().contains(local) ? Edit()->cursorPositionAt(local) : -1;
    }
    void scrollToSubstring(int startIndex, int endIndex) override
    {
        Edit()->setCursorPosition(Bound(endIndex));
        Edit()->setCursorPosition(Bound(startIndex));
    }
    // One run without attributes over the whole text.
    QString attributes(int offset, int* startOffset, int* endOffset) const override
    {
        (void)offset;
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }

    void deleteText(int startOffset, int endOffset) override { replaceText(startOffset, endOffset, {}); }
    void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
    void replaceText(int startOffset, int endOffset, const QString& text) override
    {
        if (Edit()->isReadOnly())
            return;
        const int start = Bound(startOffset);
        const int end = std::max(start, Bound(endOffset));
        Edit()->setText(Edit()->text().replace(start, end - start, text));
    }

    // The value of a stepped field: its number, or the last position while it holds none.
    QVariant currentValue() const override
    {
        NumberStepper* stepper = Edit()->Stepper();
        int n = 0;
        if (!ParseDdxInt(Edit()->text().toStdString(), n))
            return stepper ? stepper->Pos() : 0;
        return n;
    }
    void setCurrentValue(const QVariant& value) override
    {
        if (NumberStepper* stepper = Edit()->Stepper())
            stepper->SetPos(value.toInt());
    }
    QVariant maximumValue() const override { return Edit()->Stepper() ? Edit()->Stepper()->Maximum() : 0; }
    QVariant minimumValue() const override { return Edit()->Stepper() ? Edit()->Stepper()->Minimum() : 0; }
    QVariant minimumStepSize() const override { return 1; }

private:
    EditControl* Edit() const { return static_cast<EditControl*>(widget()); }
    int Bound(int offset) const { return std::clamp(offset, 0, characterCount()); }
};

QAccessibleInterface* Factory(const QString& key, QObject* object)
{
    if (key == QLatin1String(EditControl::staticMetaObject.className()))
        if (auto* edit = qobject_cast<EditControl*>(object))
            return new EditAccessible(edit);
    return nullptr;
}

}  // namespace

EditControl::EditControl(QWidget* parent) : QLineEdit(parent)
{
    static const bool installed = [] {
        QAccessible::installFactory(Factory);
        return true;
    }();
    (void)installed;
}

template <class Change>
void EditControl::WithoutSelectionNotices(Change change)
{
    // The line edit tells assistive technology of a selection or caret move when its text
    // control signals one; blocked for the change, that control still keeps the text, the
    // selection and the caret, and the field is repainted afterwards.
    QObject* control = nullptr;
    for (QObject* child : children())
        if (child->inherits("QWidgetLineControl"))
            control = child;
    {
        const QSignalBlocker blocker(control);
        change();
    }
    update();
}

void EditControl::ShowStep(const QString& text)
{
    if (!hasFocus()) {
        setText(text);
        return;
    }
    // The line edit tells of the new text while its caret is at the text's end, before
    // the step puts it back at the start: told where the step leaves it, the screen reader
    // sees no caret move.
    m_bInStep = true;
    WithoutSelectionNotices([&] {
        setText(text);
        SelectAllCaretFirst();
    });
    m_bInStep = false;
    QAccessibleValueChangeEvent event(this, text.toInt());
    QAccessible::updateAccessibility(&event);
}

void EditControl::focusInEvent(QFocusEvent* event)
{
    WithoutSelectionNotices([&] {
        QLineEdit::focusInEvent(event);
        if (Stepper() && hasSelectedText() && selectedText() == text())
            SelectAllCaretFirst();
    });
}

void EditControl::SelectAllCaretFirst()
{
    // A screen reader takes a caret that moves with a step for the user's own selecting
    // and says the characters that came or went ("0 selected", "unselected"); a caret
    // that stays at the start is no move.
    const int length = static_cast<int>(text().size());
    setSelection(length, -length);
}

void EditControl::focusOutEvent(QFocusEvent* event)
{
    WithoutSelectionNotices([&] { QLineEdit::focusOutEvent(event); });
}

}  // namespace tarvik::fw
