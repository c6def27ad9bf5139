#pragma once
// The edit field of dialogs: a line edit with an accessible interface of its own. Qt's
// interface of a line edit gives each character a text-attribute run of no length, so a
// screen reader that reads a field run by run drops its last character ("10" for "100");
// here the whole text is one run. A field that an up-down control steps is a spin box to
// assistive technology, its number the value, as a spin box's own field would be.

#include <QLineEdit>
#include <QPointer>

namespace tarvik::fw {

// What steps a field's number: the up-down control beside it.
class NumberStepper {
public:
    virtual int Minimum() const = 0;
    virtual int Maximum() const = 0;
    virtual int Pos() const = 0;
    virtual int SetPos(int nPos) = 0;

protected:
    ~NumberStepper() = default;
};

class EditControl : public QLineEdit {
    Q_OBJECT
public:
    explicit EditControl(QWidget* parent);

    // The up-down control that steps this field's number (a widget), or none.
    void SetStepper(QWidget* stepper) { m_stepper = stepper; }
    NumberStepper* Stepper() const { return dynamic_cast<NumberStepper*>(m_stepper.data()); }

    // Shows the number a step gave, all of it selected while the field has the focus, as
    // typing a new one replaces it. Assistive technology hears of the new value, not of the
    // selection going and coming back on the way.
    void ShowStep(const QString& text);
    bool InStep() const { return m_bInStep; }

protected:
    // The whole text selected as the focus arrives, and unselected as it leaves, is part
    // of arriving and leaving: a screen reader says the selection with the field, and
    // would otherwise say it before the field's name ("100 selected", then the field) or
    // after the field was left ("unselected").
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    // The whole text selected, the caret before its first character.
    void SelectAllCaretFirst();
    template <class Change>
    void WithoutSelectionNotices(Change change);

    QPointer<QWidget> m_stepper;
    bool m_bInStep = false;
};

}  // namespace tarvik::fw
