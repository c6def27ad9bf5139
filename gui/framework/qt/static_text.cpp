#include "gui/framework/qt/static_text.h"

#include <utility>

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>

#include "gui/framework/control_names.h"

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
    const StaticText* Label() const { return static_cast<const StaticText*>(widget()); }
};

// What a status line has read out: a notification of no size, so that it takes no part in
// what is shown or reviewed on the screen.
class Notice : public QWidget {
    Q_OBJECT
public:
    explicit Notice(QWidget* parent) : QWidget(parent)
    {
        setFocusPolicy(Qt::NoFocus);
        resize(0, 0);
    }
};

class NoticeAccessible : public QAccessibleWidget {
public:
    explicit NoticeAccessible(QWidget* w) : QAccessibleWidget(w, QAccessible::Notification) {}
};

QAccessibleInterface* Factory(const QString& key, QObject* object)
{
    if (key == QLatin1String(StaticText::staticMetaObject.className()))
        if (auto* label = qobject_cast<StaticText*>(object))
            return new StaticTextAccessible(label);
    if (key == QLatin1String(Notice::staticMetaObject.className()))
        if (auto* notice = qobject_cast<Notice*>(object))
            return new NoticeAccessible(notice);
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
    m_announceTimer.start();
}

void StaticText::Notify()
{
    // Nobody is at the program while another program has the keyboard.
    if (!isVisible() || !QApplication::activeWindow())
        return;
    const QString text = std::exchange(m_strPending, QString());
    // Shown for the first time it tells of itself, with its name already set.
    const bool first = !m_pNotice;
    if (first)
        m_pNotice = new Notice(this);
    m_pNotice->setAccessibleName(text);
    if (first) {
        m_pNotice->show();
        return;
    }
    QAccessibleEvent event(m_pNotice, QAccessible::ObjectShow);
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

#include "static_text.moc"
