#pragma once
// The widget of a static text control, and what assistive technology learns of it.
//
// A static is read as the text it shows, whether the template gives it or the program
// fills it in (a pass band, a line of state), unless the program names it otherwise. A
// label of the template that comes just before a static is that static's label (its
// buddy), so a screen reader reads the pair as "caption text".
//
// A status line is a static whose changes matter wherever the focus is: assistive
// technology sees it as the window's status bar, which a screen reader reads on request,
// and Announce has a screen reader read a text out through a notification inside it.

#include <QLabel>
#include <QTimer>

namespace tarvik::fw {

class StaticText : public QLabel {
    Q_OBJECT
public:
    explicit StaticText(QWidget* parent);

    void SetStatusLine(bool on) { m_bStatusLine = on; }
    bool IsStatusLine() const { return m_bStatusLine; }
    // Has a screen reader read text out kAnnounceDelayMs from now, in place of a text an
    // earlier call has not had read yet; while no window of the program is active, once
    // one is. A
    // screen reader queues a notification behind what it is saying, but a focus or
    // selection event that comes after it would cut it off: the wait lets the events of
    // the key that brought the change go first, and a quick second change be read alone.
    void Announce(const QString& text);

    static constexpr int kAnnounceDelayMs = 800;

private:
    void Notify();

    bool m_bStatusLine = false;
    QString m_strPending;
    QTimer m_announceTimer;
};

// Makes the accessibility layer describe StaticText widgets as above; idempotent.
void InstallStaticTextAccessibility();

}  // namespace tarvik::fw
