// The baseline for start-up and memory: a plain Qt dialog with three radio buttons, a
// label and a push button, the same kind and size of window as the program's.

#include <QApplication>
#include <QDialog>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QDialog dialog;
    dialog.setWindowTitle(QStringLiteral("Minimal Dialog"));
    auto* layout = new QGridLayout(&dialog);
    layout->addWidget(new QRadioButton(QStringLiteral("&Wide")), 0, 0);
    layout->addWidget(new QRadioButton(QStringLiteral("&Sync")), 0, 1);
    layout->addWidget(new QRadioButton(QStringLiteral("&Narrow")), 0, 2);
    layout->addWidget(new QLabel(QStringLiteral("Pass Band:")), 1, 0);
    layout->addWidget(new QPushButton(QStringLiteral("&Properties")), 1, 2);
    return dialog.exec();
}
