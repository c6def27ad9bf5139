#include "gui/framework/qt/notice.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QWidget>

namespace tarvik::fw {
namespace {

class Notice : public QWidget {
    Q_OBJECT
public:
    explicit Notice(QWidget* parent) : QWidget(parent)
    {
        setFocusPolicy(Qt::NoFocus);
        resize(0, 0);
    }
};

// What holds the notice: a status bar of no size, since a screen reader reads a
// notification in a status bar as its text alone, without calling it a notification.
class NoticeBar : public QWidget {
    Q_OBJECT
public:
    explicit NoticeBar(QWidget* parent) : QWidget(parent)
    {
        setFocusPolicy(Qt::NoFocus);
        resize(0, 0);
    }
};

class NoticeAccessible : public QAccessibleWidget {
public:
    explicit NoticeAccessible(QWidget* w) : QAccessibleWidget(w, QAccessible::Notification) {}
};

// A bar's notice is a value said on its own, again and again as it changes: inside a
// dialog a screen reader would put the names of the dialog and of the page around the
// control before each one. The bar stands for assistive technology beside the windows,
// under the application, where the words have no context to be said with.
class NoticeBarAccessible : public QAccessibleWidget {
public:
    explicit NoticeBarAccessible(QWidget* w) : QAccessibleWidget(w, QAccessible::StatusBar) {}
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(qApp); }
};

QAccessibleInterface* Factory(const QString& key, QObject* object)
{
    if (key == QLatin1String(Notice::staticMetaObject.className()))
        if (auto* notice = qobject_cast<Notice*>(object))
            return new NoticeAccessible(notice);
    if (key == QLatin1String(NoticeBar::staticMetaObject.className()))
        if (auto* bar = qobject_cast<NoticeBar*>(object))
            return new NoticeBarAccessible(bar);
    return nullptr;
}

}  // namespace

void Notify(QWidget& owner, const QString& text)
{
    static const bool installed = [] {
        QAccessible::installFactory(Factory);
        return true;
    }();
    (void)installed;
    // A status bar holds its notice itself.
    QWidget* holder = &owner;
    if (QAccessibleInterface* own = QAccessible::queryAccessibleInterface(&owner);
        !own || own->role() != QAccessible::StatusBar) {
        holder = owner.findChild<NoticeBar*>(QString(), Qt::FindDirectChildrenOnly);
        if (!holder) {
            holder = new NoticeBar(&owner);
            holder->show();
        }
    }
    auto* notice = holder->findChild<Notice*>(QString(), Qt::FindDirectChildrenOnly);
    // Shown for the first time it tells of itself, with its name already set.
    const bool first = !notice;
    if (first)
        notice = new Notice(holder);
    notice->setAccessibleName(text);
    if (first) {
        notice->show();
        return;
    }
    QAccessibleEvent event(notice, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&event);
}

}  // namespace tarvik::fw

#include "notice.moc"
