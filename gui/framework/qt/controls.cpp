#include "gui/framework/qt/controls.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QButtonGroup>
#include <QAbstractItemView>
#include <QKeyEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

#include "gui/framework/control_names.h"
#include "gui/framework/qt/notice.h"

namespace tarvik::fw {
namespace {

// What assistive technology sees of a radio button. Qt's own interface toggles a button
// for the toggle action, which checks it without a click, so its handler would not run;
// here the action is the click the user means.
class RadioButtonAccessible : public QAccessibleWidget {
public:
    explicit RadioButtonAccessible(RadioButtonControl* w) : QAccessibleWidget(w, QAccessible::RadioButton) {}
    QString text(QAccessible::Text t) const override
    {
        const QString own = QAccessibleWidget::text(t);
        if (t != QAccessible::Name || !own.isEmpty())
            return own;
        return QString::fromStdString(StripAccessKeys(Button()->text().toStdString()));
    }
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.checkable = true;
        s.checked = Button()->isChecked();
        return s;
    }
    QStringList actionNames() const override { return {toggleAction()}; }
    // The access key, as a plain button reports it, so a screen reader can say it.
    QStringList keyBindingsForAction(const QString& name) const override
    {
        const QKeySequence key = Button()->shortcut();
        if (name != toggleAction() || key.isEmpty())
            return {};
        return {key.toString(QKeySequence::NativeText)};
    }
    void doAction(const QString& name) override
    {
        if (name == toggleAction() && Button()->isEnabled())
            Button()->click();
    }

private:
    QAbstractButton* Button() const { return static_cast<QAbstractButton*>(widget()); }
};

QAccessibleInterface* RadioFactory(const QString& key, QObject* object)
{
    if (key == QLatin1String(RadioButtonControl::staticMetaObject.className()))
        if (auto* radio = qobject_cast<RadioButtonControl*>(object))
            return new RadioButtonAccessible(radio);
    return nullptr;
}

}  // namespace

RadioButtonControl::RadioButtonControl(QWidget* parent) : AccessKeyButton<QRadioButton>(parent)
{
    static const bool installed = [] {
        QAccessible::installFactory(RadioFactory);
        return true;
    }();
    (void)installed;
    setAutoExclusive(true);
}

void RadioButtonControl::keyPressEvent(QKeyEvent* event)
{
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    const int key = event->key();
    const bool back = key == Qt::Key_Left || key == Qt::Key_Up;
    const bool forward = key == Qt::Key_Right || key == Qt::Key_Down;
    if (mods != Qt::NoModifier || !(back || forward) || !group()) {
        AccessKeyButton<QRadioButton>::keyPressEvent(event);
        return;
    }
    const QList<QAbstractButton*> buttons = group()->buttons();
    const auto count = buttons.size();
    const auto self = buttons.indexOf(this);
    for (qsizetype step = 1; step < count; ++step) {
        QAbstractButton* next = buttons[((back ? self - step : self + step) % count + count) % count];
        if (next->isEnabled() && next->isVisible()) {
            next->setFocus(back ? Qt::BacktabFocusReason : Qt::TabFocusReason);
            next->click();
            break;
        }
    }
    // Within the group the key is spent, also when no other button could take it.
    event->accept();
}

void RadioButtonControl::focusInEvent(QFocusEvent* event)
{
    // Qt's button would hand the Tab focus to whichever button of the group has the
    // focus; here only the template's tab stops take Tab, so the group's focus policies
    // stay as the template set them.
    QWidget::focusInEvent(event);
}

ListControl::ListControl(QWidget* parent) : QComboBox(parent)
{
    m_sayValue.setSingleShot(true);
    m_sayValue.setInterval(kSayValueDelayMs);
    connect(&m_sayValue, &QTimer::timeout, this, [this] {
        // An open list is read item by item by the screen reader itself. Said beside the
        // list, not inside it: a screen reader names what lies between the focus and the
        // notification first.
        if (hasFocus() && !view()->isVisible() && currentIndex() >= 0 && parentWidget())
            Notify(*parentWidget(), currentText());
    });
    connect(this, &QComboBox::currentIndexChanged, this, [this] {
        if (hasFocus())
            SayValueSoon();
    });
}

void ListControl::focusInEvent(QFocusEvent* event)
{
    QComboBox::focusInEvent(event);
    SayValueSoon();
}

void ListControl::SayValueSoon()
{
    if (!isEditable())
        m_sayValue.start();
}

ComboEditControl::ComboEditControl(QWidget* parent) : EditControl(parent)
{
    connect(this, &QLineEdit::textChanged, this, [this](const QString& text) {
        setToolTip(text);
        if (!hasFocus())
            setCursorPosition(0);
    });
}

void ComboEditControl::paintEvent(QPaintEvent* event)
{
    QStyleOptionFrame opt;
    initStyleOption(&opt);
    QRect room = style()->subElementRect(QStyle::SE_LineEditContents, &opt, this).marginsRemoved(textMargins());
    // The edit's own margin beside its text.
    room.adjust(2, 0, -2, 0);
    if (hasFocus() || fontMetrics().horizontalAdvance(text()) <= room.width()) {
        EditControl::paintEvent(event);
        return;
    }
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &opt, &painter, this);
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
    painter.drawText(room, Qt::AlignLeft | Qt::AlignVCenter, fontMetrics().elidedText(text(), Qt::ElideRight, room.width()));
}

void ComboEditControl::focusOutEvent(QFocusEvent* event)
{
    EditControl::focusOutEvent(event);
    setCursorPosition(0);
}

}  // namespace tarvik::fw
