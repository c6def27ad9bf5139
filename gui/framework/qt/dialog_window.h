#pragma once
// The top-level window of a dialog or a property sheet. It turns the keyboard and the
// window manager's close request into the dialog's commands, as a dialog manager does:
// Esc, the close box and Alt+F4 give IDCANCEL; Enter clicks the focused push button, else
// gives IDOK.

#include <functional>

#include <QDialog>

namespace tarvik::fw {

class DialogWindow : public QDialog {
    Q_OBJECT
public:
    using CommandHandler = std::function<void(int)>;
    using PaintHandler = std::function<bool(QPaintEvent*)>;

    DialogWindow(QWidget* parent, CommandHandler onCommand);

    void SetPaintHandler(PaintHandler handler) { m_onPaint = std::move(handler); }
    // The window's own painting, for a paint handler that leaves the work to it.
    void PaintDefault(QPaintEvent* event) { QDialog::paintEvent(event); }
    // Ends the modal run with result and hides the window.
    void EndRun(int result) { QDialog::done(result); }

    // The commands of Qt's own paths (Esc, close requests) come back as dialog commands.
    void accept() override;
    void reject() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    CommandHandler m_onCommand;
    PaintHandler m_onPaint;
};

}  // namespace tarvik::fw
