#pragma once
// The widget behind an up-down control: two arrow buttons that step a number held in a
// buddy control's text.

#include <algorithm>
#include <cstdint>

#include <QPointer>
#include <QWidget>

#include "gui/framework/qt/edit_control.h"

class QToolButton;

namespace tarvik::fw {

class UpDownWidget : public QWidget, public NumberStepper {
    Q_OBJECT
public:
    UpDownWidget(std::uint32_t style, QWidget* parent);

    // Takes buddy as the control it steps: with UDS_ALIGNRIGHT this widget moves to the
    // buddy's right edge and the buddy gives up that width; with UDS_ARROWKEYS the Up and
    // Down keys in the buddy act as the arrows.
    void AttachBuddy(QWidget* buddy);
    QWidget* Buddy() const { return m_buddy.data(); }
    // Names the arrows for assistive technology after what they do to field: "Increase
    // <field>" for the one toward the larger end of the range, "Decrease <field>" for the
    // other, whichever way round the range is set.
    void NameArrows(const QString& field);

    // nUpper is the up arrow's end (it may lie below nLower).
    void SetRange(int nLower, int nUpper);
    // Sets the position, clamped into the range, and shows it in the buddy.
    int SetPos(int nPos) override;
    int Pos() const override { return m_nPos; }
    int Minimum() const override { return std::min(m_nLower, m_nUpper); }
    int Maximum() const override { return std::max(m_nLower, m_nUpper); }

    // One step toward the up arrow's end (up) or the other end; what a click does.
    void Step(bool up);

    QToolButton* UpButton() const { return m_up; }
    QToolButton* DownButton() const { return m_down; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    int Clamp(int n) const;
    int ValueFromBuddy() const;

    void UpdateArrowNames();

    std::uint32_t m_style;
    QString m_field;
    QPointer<QWidget> m_buddy;
    QToolButton* m_up;
    QToolButton* m_down;
    // Until a range is set the control counts 0 to 100, the up arrow toward 100.
    int m_nLower = 0;
    int m_nUpper = 100;
    int m_nPos = 0;
};

}  // namespace tarvik::fw
