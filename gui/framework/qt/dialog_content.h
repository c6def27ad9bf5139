#pragma once
// The controls of one dialog window, built from its template: widget per control, the
// radio groups, label buddies and up-down buddies, the accessible names, and the control
// objects GetDlgItem hands out.

#include <functional>
#include <memory>
#include <vector>

#include <QPointer>

#include "res/dialog_template.h"
#include "gui/framework/framework_types.h"
#include "gui/framework/qt/dialog_font.h"

class CWnd;
class QAbstractButton;
class QButtonGroup;
class QRadioButton;
class QString;
class QWidget;

namespace tarvik::fw {

struct ControlWidget;

class DialogContent {
public:
    // A notification from control nID: BN_CLICKED for a click on a button (also by its
    // access key or the keyboard), CBN_SELCHANGE for a combo box's new selection.
    using CommandHandler = std::function<void(int nID, UINT nCode)>;

    // Creates the controls of tmpl inside window, which has the dialog's font, and lays
    // them out to fit their texts (text_fit.h); clicks go to onCommand. tmpl must outlive
    // this object.
    DialogContent(const res::DialogTemplate& tmpl, QWidget& window, CommandHandler onCommand);
    ~DialogContent();
    DialogContent(const DialogContent&) = delete;
    DialogContent& operator=(const DialogContent&) = delete;

    // The dialog units the controls are laid out in, and the window's client size in them.
    const DialogUnits& Units() const { return m_units; }
    QSize ClientSize() const;
    // The client size a window built from tmpl would take inside parent (whose style it
    // takes), without building that window.
    static QSize MeasureClientSize(const res::DialogTemplate& tmpl, QWidget& parent);

    // The dialog content that control belongs to, or nullptr.
    static DialogContent* Holding(const QWidget& control);
    // Sets the text of button control and lays its row out again for it (FitRow in
    // text_fit.h), within a window as wide as the screen; then the window covers its
    // controls.
    void FitText(QWidget& control, const QString& text);
    // Makes the window as wide as its controls now reach (never narrower than its
    // template), and nGrowHeight pixels taller.
    void CoverControls(int nGrowHeight);

    // The first control with id nID, or nullptr.
    QWidget* Control(int nID) const;
    // The object for control nID: the one bound by DDX_Control, else one of our own.
    CWnd* Item(int nID);
    // Binds rControl to control nID.
    void Bind(int nID, CWnd& rControl);
    // The object for the control step places after (negative: before) control in its
    // dialog's template, nullptr past the ends or for a widget that is no dialog's control.
    static CWnd* ItemBeside(const QWidget& control, int step);

    // The radio buttons from control nID up to the next group start, in template order;
    // empty when nID is no radio button.
    std::vector<QRadioButton*> RadioGroup(int nID) const;
    // Sets which button of that group is on; -1 (or any other index) clears them all.
    void CheckRadio(const std::vector<QRadioButton*>& group, int index) const;

    // Fills the combo boxes from the template's list data.
    void FillLists() const;
    // The first enabled control with a tab stop, or nullptr.
    QWidget* FirstTabStop() const;
    // The controls with a tab stop, in template order.
    std::vector<QWidget*> TabStops() const;

private:
    struct Entry {
        const res::ControlTemplate* tmpl;
        QPointer<QWidget> widget;
        std::unique_ptr<CWnd> own;
        CWnd* bound = nullptr;
    };
    QWidget* Create(const res::ControlTemplate& c);
    void MakeGroups();
    void LinkBuddies();
    const Entry* Find(int nID) const;
    std::vector<ControlWidget> Placed() const;
    CWnd* ItemAt(std::size_t index);

    const res::DialogTemplate& m_tmpl;
    QWidget& m_window;
    CommandHandler m_onCommand;
    DialogUnits m_units;
    std::vector<Entry> m_entries;
    std::vector<QButtonGroup*> m_groups;
};

}  // namespace tarvik::fw
