/*
 * Describes a label to assistive technology and has texts read out after a delay. Announce keeps
 * the newest text and restarts a timer, whose timeout calls Notify. Notify holds the text back
 * while the label is hidden or no window is active, and the application becoming active again
 * restarts the timer for it.
 */
#include "gui/framework/qt/static_text.h"

#include <utility>

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>

#include "gui/framework/control_names.h"
#include "gui/framework/qt/notice.h"

namespace tarvik::fw {
namespace {

class StaticTextAccessible : public QAccessibleWidget {
public:
    explicit StaticTextAccessible(StaticText* w) : QAccessibleWidget(w, QAccessible::StaticText) {}

    QAccessible::Role role() const override
    {
        return Label()->IsStatusLine() ? QAccessible::StatusBar : QAccessible::StaticText;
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
    // The cast holds because the constructor accepts nothing but a StaticText.
    const StaticText* Label() const { return static_cast<const StaticText*>(widget()); }
};

QAccessibleInterface* Factory(const QString& key, QObject* object)
{
    // Qt asks with one class name at a time; null leaves the object to other factories.
    if (key == QLatin1String(StaticText::staticMetaObject.className()))
        if (auto* label = qobject_cast<StaticText*>(object))
            return new StaticTextAccessible(label);
    return nullptr;
}

}  // namespace

StaticText::StaticText(QWidget* parent) : QLabel(parent)
{
    InstallStaticTextAccessibility();
    m_announceTimer.setSingleShot(true);
    m_announceTimer.setInterval(kAnnounceDelayMs);
    connect(&m_announceTimer, &QTimer::timeout, this, &StaticText::Notify);
    // What came while the user was in another program is read when they come back.
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive && !m_strPending.isEmpty())
            m_announceTimer.start();
    });
}

void StaticText::Announce(const QString& text)
{
    if (!m_bStatusLine)
        return;
    m_strPending = text;
    // Starting a running timer begins the wait anew: texts at 0 and 300 ms give one reading, of
    // the second, at 1100 ms.
    m_announceTimer.start();
}

void StaticText::Notify()
{
    // Nobody is at the program while another program has the keyboard.
    if (!isVisible() || !QApplication::activeWindow())
        return;
    // Emptied as it is taken, so that the next activation does not read it again.
    const QString text = std::exchange(m_strPending, QString());
    tarvik::fw::Notify(*this, text);
}

void InstallStaticTextAccessibility()
{
    // Each StaticText constructor comes through here, but a static is initialised once, so the
    // factory is registered once.
    static const bool installed = [] {
        QAccessible::installFactory(Factory);
        return true;
    }();
    (void)installed;
}

}  // namespace tarvik::fw
