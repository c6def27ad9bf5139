#include "gui/framework/message_box.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>

int tarvik::fw::ShowMessageBox(const CMessageBoxRequest& request)
{
    QMessageBox box(QMessageBox::Warning, QString::fromStdString(request.caption),
                    QString::fromStdString(request.text), QMessageBox::Ok, QApplication::activeWindow());
    box.setTextFormat(Qt::PlainText);
    if (!request.detail.empty()) {
        const QString detail = QString::fromStdString(request.detail);
        box.setInformativeText(detail);
        // The detail names a device path from the profile: it is shown as written, never
        // taken for markup.
        for (QLabel* label : box.findChildren<QLabel*>())
            if (label->text() == detail)
                label->setTextFormat(Qt::PlainText);
    }
    box.exec();
    return IDOK;
}
