#include "gui/framework/qt/static_text.h"

#include <QAccessible>
#include <QAccessibleWidget>

#include "gui/framework/control_names.h"

namespace tarvik::fw {
namespace {

class StaticTextAccessible : public QAccessibleWidget {
public:
    explicit StaticTextAccessible(StaticText* w) : QAccessibleWidget(w, QAccessible::StaticText) {}

    QAccessible::Role role() const override
    {
        return Label()->IsStatusLine() ? QAccessible::Notification : QAccessible::StaticText;
    }

    QString text(QAccessible::Text t) const override
    {
        if (t != QAccessible::Name)
            return QAccessibleWidget::text(t);
        if (!Label()->accessibleName().isEmpty())
            return Label()->accessibleName();
        // With a buddy the "&" marks an access key, which is not read out.
        return Label()->buddy() ? QString::fromStdString(StripAccessKeys(Label()->text().toStdString()))
                                : Label()->text();
    }

private:
    const StaticText* Label() const { return static_cast<const StaticText*>(widget()); }
};

QAccessibleInterface* Factory(const QString& key, QObject* object)
{
    if (key == QLatin1String(StaticText::staticMetaObject.className()))
        if (auto* label = qobject_cast<StaticText*>(object))
            return new StaticTextAccessible(label);
    return nullptr;
}

}  // namespace

StaticText::StaticText(QWidget* parent) : QLabel(parent)
{
    InstallStaticTextAccessibility();
}

void StaticText::Announce()
{
    if (!m_bStatusLine || !isVisible())
        return;
    QAccessibleEvent event(this, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&event);
}

void InstallStaticTextAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(Factory);
        return true;
    }();
    (void)installed;
}

}  // namespace tarvik::fw
