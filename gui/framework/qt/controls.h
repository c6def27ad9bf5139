#pragma once
// The button widgets of dialogs. An access key acts at once, as the keyboard does on a
// dialog: the button takes the focus and is clicked (a radio button checks itself, a check
// box toggles), instead of Qt's delayed animated click.

#include <QCheckBox>
#include <QComboBox>
#include <QTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcutEvent>

#include "gui/framework/qt/edit_control.h"

namespace tarvik::fw {

template <class Button>
class AccessKeyButton : public Button {
public:
    using Button::Button;

protected:
    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::Shortcut && !static_cast<QShortcutEvent*>(e)->isAmbiguous()) {
            if (this->focusPolicy() != Qt::NoFocus)
                this->setFocus(Qt::ShortcutFocusReason);
            this->click();
            return true;
        }
        return Button::event(e);
    }
};

class PushButtonControl : public AccessKeyButton<QPushButton> {
public:
    explicit PushButtonControl(QWidget* parent) : AccessKeyButton<QPushButton>(parent)
    {
        // Enter is the dialog's business (the focused button or the OK command), so no
        // button may take it as Qt's default button.
        setAutoDefault(false);
        setDefault(false);
    }
};

// An automatic radio button of a template's group (the QButtonGroup its DialogContent
// makes). Auto-exclusive, which is what makes it a radio button, not a check box, to
// assistive technology; the group, not the common parent, decides which buttons exclude
// each other. The arrow keys move to the previous (Left, Up) or next (Right, Down)
// enabled button of the group, wrapping at its ends, and click it, so that it checks
// itself and its handler runs, as a dialog manager does.
class RadioButtonControl : public AccessKeyButton<QRadioButton> {
    Q_OBJECT
public:
    explicit RadioButtonControl(QWidget* parent);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
};

// An automatic check box: a click toggles between cleared and checked; the indeterminate
// state is only ever set by the program, and a click on it checks the box.
class CheckBoxControl : public AccessKeyButton<QCheckBox> {
public:
    using AccessKeyButton<QCheckBox>::AccessKeyButton;

protected:
    void nextCheckState() override
    {
        const bool wasChecked = checkState() == Qt::Checked;
        setTristate(false);
        setChecked(!wasChecked);
    }
};

// A drop-down list. A screen reader gets no value of a closed list from Qt's interface of
// it, neither as the focus arrives nor as the arrow keys change it, so the list has its
// value read out itself, shortly after either, behind what the screen reader says of the
// key. An editable list's text is read by its edit field.
class ListControl : public QComboBox {
    Q_OBJECT
public:
    explicit ListControl(QWidget* parent);

    static constexpr int kSayValueDelayMs = 300;

protected:
    void focusInEvent(QFocusEvent* event) override;

private:
    void SayValueSoon();

    QTimer m_sayValue;
};

// The edit field of an editable drop-down list, which may hold a path longer than it is
// wide. Without the focus it shows its text from the start, ending in an ellipsis where the
// text does not fit; the whole text is its tooltip and what assistive technology reads.
class ComboEditControl : public EditControl {
public:
    explicit ComboEditControl(QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
};

}  // namespace tarvik::fw
