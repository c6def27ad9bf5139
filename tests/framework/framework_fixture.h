#pragma once
// What the framework's tests share: an application object in a scratch configuration
// directory, a recorder that answers every message box, a way to act inside a modal run,
// and a dialog on the test template with one member per control.

#include <functional>
#include <vector>

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <gtest/gtest.h>

#include "tests/framework/test_templates.h"
#include "tests/support/scratch_config.h"
#include "gui/framework/framework.h"
#include "gui/framework/qt/handles.h"

namespace tarvik::test {

// Answers every message box with OK and keeps what it would have shown.
class MessageBoxRecorder {
public:
    MessageBoxRecorder()
    {
        m_previous = AfxSetMessageBoxHook([this](const CMessageBoxRequest& r) {
            m_boxes.push_back(r);
            return IDOK;
        });
    }
    ~MessageBoxRecorder() { AfxSetMessageBoxHook(std::move(m_previous)); }
    MessageBoxRecorder(const MessageBoxRecorder&) = delete;
    MessageBoxRecorder& operator=(const MessageBoxRecorder&) = delete;

    const std::vector<CMessageBoxRequest>& Boxes() const { return m_boxes; }
    void Clear() { m_boxes.clear(); }

private:
    std::vector<CMessageBoxRequest> m_boxes;
    AfxMessageBoxHook m_previous;
};

// The application handles Help, as the program's does, so help flags come on by default.
class CTestApp : public CWinApp {
public:
    CTestApp() : CWinApp("tarvik-test") {}
    DECLARE_MESSAGE_MAP()
};

class FrameworkTest : public ::testing::Test {
protected:
    ScratchConfig m_config;  // before the application: its profile lives in there
    CTestApp m_app;
    MessageBoxRecorder m_boxes;
};

// Runs wnd.DoModal() (a dialog or a sheet) with during() called inside the modal run.
// A run that during() left open fails the test and is closed, instead of hanging.
template <class Wnd>
INT_PTR RunModal(Wnd& wnd, std::function<void()> during)
{
    QTimer::singleShot(0, [&wnd, during] {
        during();
        auto* w = qobject_cast<QDialog*>(fw::qt::WidgetOf(wnd));
        if (!w || !w->isVisible())
            return;
        // Tied to the window: it dies with the window if the run ends in the meantime.
        QTimer::singleShot(0, w, [w] {
            if (w->isVisible()) {
                ADD_FAILURE() << "the modal run was left open";
                w->done(0);
            }
        });
    });
    return wnd.DoModal();
}

// Makes the dialog's window the active one, so that access keys reach it.
void Activate(QWidget* window);

// The test dialog: members for every control, a record of handled clicks and of the
// moment DestroyWindow ran.
class CTestDlg : public CDialog {
public:
    explicit CTestDlg(const res::DialogTemplate& tmpl = kTestDialog) : CDialog(tmpl) {}

    std::string m_strName;
    int m_nCount = 0;
    unsigned m_nSize = 0;
    int m_nCheck = 0;
    int m_nRadio = -1;
    std::string m_strNote;
    int m_nList = -1;
    CSpinButtonCtrl m_spinCount;
    bool m_bCheckCount = false;  // DDV_MinMaxInt(m_nCount, 50, 4000)

    std::vector<int> m_clicks;
    bool m_bDestroyedWhileVisible = false;
    int m_nDestroyCalls = 0;
    std::function<void(CTestDlg&)> m_onInit;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL DestroyWindow() override;

    void OnGo() { m_clicks.push_back(kGo); }
    void OnAlpha() { m_clicks.push_back(kAlpha); }
    void OnBeta() { m_clicks.push_back(kBeta); }
    void OnCheck() { m_clicks.push_back(kCheck); }

    DECLARE_MESSAGE_MAP()
};

}  // namespace tarvik::test
