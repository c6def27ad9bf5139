/*
 * Gives Qt's accessibility layer its own view of StaticText widgets. Constructing a widget
 * registers Factory, through which Qt obtains an interface for it. That interface keeps no text of
 * its own but reads the label at each query, so SetText changes the label before it announces
 * anything.
 */
#include "ui/framework/static_text.h"

#include <QAccessible>
#include <QAccessibleWidget>

#include "ui/framework/control_names.h"

namespace tarvik::fw {
namespace {

class StaticTextAccessible : public QAccessibleWidget {
public:
    explicit StaticTextAccessible(StaticText* w) : QAccessibleWidget(w, QAccessible::StaticText) {}

    QString text(QAccessible::Text t) const override
    {
        const auto* label = static_cast<const StaticText*>(widget());
        switch (t) {
        case QAccessible::Name:
            if (label->IsValueDisplay())
                return label->accessibleName();
            // With a buddy the "&" marks an access key, which is not read out.
            return label->buddy() ? QString::fromStdString(StripAccessKeys(label->text().toStdString()))
                                  : label->text();
        case QAccessible::Value:
            return label->IsValueDisplay() ? label->text() : QString();
        default:
            return QAccessibleWidget::text(t);
        }
    }
};

QAccessibleInterface* Factory(const QString& key, QObject* object)
{
    if (key == QLatin1String(StaticText::staticMetaObject.className()))
        if (auto* label = qobject_cast<StaticText*>(object))
            return new StaticTextAccessible(label);
    // Null leaves the object to Qt's other factories.
    return nullptr;
}

}  // namespace

StaticText::StaticText(QWidget* parent) : QLabel(parent)
{
    InstallStaticTextAccessibility();
}

void StaticText::SetText(const QString& text)
{
    // Setting the same text again stays silent, so a repeated refresh is not announced as a
    // change.
    if (text == this->text())
        return;
    setText(text);
    if (!IsValueDisplay())
        return;
    // The description carries the value to readers that show only name and description.
    setAccessibleDescription(text);
    QAccessibleValueChangeEvent event(this, text);
    QAccessible::updateAccessibility(&event);
}

void InstallStaticTextAccessibility()
{
    // The initialiser of a function's static runs once, so later constructions do not register
    // Factory again.
    static const bool installed = [] {
        QAccessible::installFactory(Factory);
        return true;
    }();
    (void)installed;
}

}  // namespace tarvik::fw
