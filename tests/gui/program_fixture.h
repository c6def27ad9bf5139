#pragma once
// The program as the operator meets it: the real application object and main window on
// the offscreen platform, a scratch profile, a simulated KAM on a pseudo-terminal as COM1,
// and message boxes answered (and recorded) instead of shown.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/support/scratch_config.h"
#include "tools/kamsim/kam_sim.h"
#include "gui/framework/framework.h"
#include "gui/main_app.h"

class QLineEdit;
class QPushButton;
class QTabWidget;
class QWidget;

namespace tarvik::fw {
class UpDownWidget;
}

namespace tarvik::test {

// The profile's place in the configuration directory.
inline constexpr const char* kProfileName = "tarvik/tarvik.INI";

// The settings sheet while it runs, seen through its widgets.
class SheetView {
public:
    explicit SheetView(QWidget* window);

    QWidget* Window() const { return m_window; }
    QTabWidget* Tabs() const { return m_tabs; }
    // Control nID of page nPage (tab order), nullptr while that page has no window.
    QWidget* Control(int nPage, int nID) const;
    template <class W>
    W* Get(int nPage, int nID) const { return qobject_cast<W*>(Control(nPage, nID)); }
    // Clicks tab nPage, as the operator would.
    void ClickTab(int nPage);
    // The visible push button with that text, nullptr if there is none.
    QPushButton* Button(const char* text) const;
    void ClickOk();
    void ClickCancel();

private:
    QWidget* m_window;
    QTabWidget* m_tabs;
};

// The pages' up-down fields step from 4000 toward 50: one step up and down from inside
// the range and at each end, by the arrow keys in the edit and by the arrow buttons.
// Fails the test (naming what) where edit is not the buddy of updown or a step goes wrong.
void CheckUpDownSteps(QLineEdit* edit, fw::UpDownWidget* updown, const char* what);

class UiFixture : public testing::Test {
protected:
    UiFixture();
    ~UiFixture() override;

    // Every test starts with the simulated KAM mapped as COM1, so no test ever reaches a
    // serial port of the machine it runs on. A test may map COM1 elsewhere.
    void SetUp() override;
    // Runs the program's start-up routine; script runs once the main window's modal run
    // has begun and must close the window. Returns InitInstance's result.
    BOOL RunProgram(const std::function<void(CDialog& main)>& script);
    // From inside a RunProgram script: clicks "&Properties" and runs script once the sheet
    // is up; the script must close the sheet. False when no sheet came up.
    bool RunSettings(CDialog& main, const std::function<void(SheetView&)>& script);

    // Starts the program, runs script in the settings sheet, then closes the main window.
    void RunInSheet(const std::function<void(SheetView&)>& script);

    QWidget* Control(CDialog& dlg, int nID) const;
    std::string ProfileText() const { return m_config.ReadFile(kProfileName); }
    // The lines the KAM has received once there are count of them (fails the test if they
    // never come).
    std::vector<std::string> KamLines(size_t count) const;
    // The string ids of the boxes shown so far, in order.
    std::vector<unsigned> ShownIds() const;

    ScratchConfig m_config;
    CMainApp m_app{"tarvik"};
    std::string m_link;
    kamsim::KamSim m_kam;
    // The profile as SetUp left it: nothing but the COM1 mapping.
    std::string m_mappedProfile;
    std::vector<CMessageBoxRequest> m_boxes;
    // Called for each box as it comes up (after it was recorded); may inspect the windows.
    std::function<void(const CMessageBoxRequest&)> m_onBox;

private:
    AfxMessageBoxHook m_previousHook;
};

}  // namespace tarvik::test
