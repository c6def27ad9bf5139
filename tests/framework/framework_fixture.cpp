/*
 * Gives the shared test dialog its behaviour: clicks reach, through the message map, handlers that
 * log the control's id, and DoDataExchange carries values between the members and the controls.
 */
#include "tests/framework/framework_fixture.h"
#include "gui/framework/qt/handles.h"

#include <QTest>

namespace tarvik::test {

BEGIN_MESSAGE_MAP(CTestApp, CWinApp)
    ON_COMMAND(ID_HELP, &CWinApp::OnHelp)
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CTestDlg, CDialog)
    ON_BN_CLICKED(kGo, &CTestDlg::OnGo)
    ON_BN_CLICKED(kAlpha, &CTestDlg::OnAlpha)
    ON_BN_CLICKED(kBeta, &CTestDlg::OnBeta)
    ON_BN_CLICKED(kCheck, &CTestDlg::OnCheck)
END_MESSAGE_MAP()

void Activate(QWidget* window)
{
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
}

BOOL CTestDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (m_onInit)
        m_onInit(*this);
    return TRUE;
}

void CTestDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kSpinCount, m_spinCount);
    DDX_Text(pDX, kName, m_strName);
    DDX_Text(pDX, kCount, m_nCount);
    // The range check directly follows the transfer of the value it checks; with it on, 49 is
    // refused and 50 passes.
    if (m_bCheckCount)
        DDV_MinMaxInt(pDX, m_nCount, 50, 4000);
    DDX_Text(pDX, kSize, m_nSize);
    DDX_Check(pDX, kCheck, m_nCheck);
    DDX_Radio(pDX, kAlpha, m_nRadio);
    DDX_Text(pDX, kNote, m_strNote);
    DDX_CBIndex(pDX, kList, m_nList);
}

BOOL CTestDlg::DestroyWindow()
{
    ++m_nDestroyCalls;
    // Read before the base call, because afterwards there may be no window left to ask.
    m_bDestroyedWhileVisible = fw::qt::WidgetOf(*this) && fw::qt::WidgetOf(*this)->isVisible();
    return CDialog::DestroyWindow();
}

}  // namespace tarvik::test
