#pragma once
// The widget of a static text control, and what assistive technology learns of it.
//
// A static with a text of its own is a label: its name is its text. A static that the
// template leaves empty and the program fills (a value display, such as a pass band) is
// named after the label beside it (control_names.h); it then also has a value, its text,
// which SetText announces on every change as a value change and a new description, so that
// a screen reader hears the new text without the focus moving to it.

#include <QLabel>

namespace tarvik::fw {

class StaticText : public QLabel {
    Q_OBJECT
public:
    explicit StaticText(QWidget* parent);

    // Shows text; a value display announces the change.
    void SetText(const QString& text);
    // TRUE when the static is a value display (it has a name apart from its text).
    bool IsValueDisplay() const { return !accessibleName().isEmpty(); }
};

// Makes the accessibility layer describe StaticText widgets as above; idempotent.
void InstallStaticTextAccessibility();

}  // namespace tarvik::fw
