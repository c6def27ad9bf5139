#pragma once
// The widget of a static text control, and what assistive technology learns of it.
//
// A static is read as the text it shows, whether the template gives it or the program
// fills it in (a pass band, a line of state), unless the program names it otherwise. A
// label of the template that comes just before a static is that static's label (its
// buddy), so a screen reader reads the pair as "caption text".
//
// A status line is a static whose changes matter wherever the focus is: assistive
// technology sees it as a notification, and Announce has a screen reader read it out.

#include <QLabel>

namespace tarvik::fw {

class StaticText : public QLabel {
    Q_OBJECT
public:
    explicit StaticText(QWidget* parent);

    void SetStatusLine(bool on) { m_bStatusLine = on; }
    bool IsStatusLine() const { return m_bStatusLine; }
    // Has a screen reader read a status line's name out now, wherever the focus is. Qt's
    // bridge has no announcement of its own; a notification that shows is what screen
    // readers read out, so that is what the line says of itself.
    void Announce();

private:
    bool m_bStatusLine = false;
};

// Makes the accessibility layer describe StaticText widgets as above; idempotent.
void InstallStaticTextAccessibility();

}  // namespace tarvik::fw
