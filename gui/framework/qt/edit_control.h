#pragma once
// The edit field of dialogs: a line edit with an accessible interface of its own. Qt's
// interface of a line edit gives each character a text-attribute run of no length, so a
// screen reader that reads a field run by run drops its last character ("10" for "100");
// here the whole text is one run.

#include <QLineEdit>

namespace tarvik::fw {

class EditControl : public QLineEdit {
    Q_OBJECT
public:
    explicit EditControl(QWidget* parent);
};

}  // namespace tarvik::fw
