/*
 * Moves values between the members of three settings pages and their controls, and sets up the
 * pages' starting state. Each override runs the base class first and then adds its own work. The
 * exchange functions serve both directions, so one list of calls loads and stores a page.
 */
#include "tests/framework/sheet_pages.h"

namespace tarvik::test {

namespace op = res::options_page;
namespace fp = res::filter_page;
namespace cp = res::comsetup_page;

BOOL COptionsTestPage::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    ++m_nInits;
    // MAKELONG puts 50 in the low word, the up arrow's end, and 4000 in the high word. Pressing up
    // therefore lowers the number: 1000 becomes 999.
    SendDlgItemMessage(op::kSpinSpace, UDM_SETRANGE, 0, MAKELONG(50, 4000));
    SendDlgItemMessage(op::kSpinMark, UDM_SETRANGE, 0, MAKELONG(50, 4000));
    return TRUE;
}

void COptionsTestPage::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, op::kSpinMark, m_spinMark);
    DDX_Control(pDX, op::kSpinSpace, m_spinSpace);
    DDX_Check(pDX, op::kSavepos, m_bSavepos);
    DDX_Check(pDX, op::kTopmost, m_bTopmost);
    DDX_Text(pDX, op::kRestoreSpace, m_nRestoreSpace);
    DDV_MinMaxInt(pDX, m_nRestoreSpace, 50, 4000);
    DDX_Text(pDX, op::kRestoreMark, m_nRestoreMark);
    DDV_MinMaxInt(pDX, m_nRestoreMark, 50, 4000);
}

BOOL CBandTestPage::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    ++m_nInits;
    return TRUE;
}

void CBandTestPage::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    for (int i = 0; i < 3; ++i) {
        DDX_Text(pDX, fp::kCaption[i], m_strCaption[i]);
        DDX_Text(pDX, fp::kHighFreq[i], m_nHighFreq[i]);
        DDX_Text(pDX, fp::kLowFreq[i], m_nLowFreq[i]);
        // A range check belongs straight after the exchange of its own field, so the low edge
        // comes last in each row.
        DDV_MinMaxUInt(pDX, m_nLowFreq[i], 50, 4000);
    }
}

void CListTestPage::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    DDX_CBIndex(pDX, cp::kBaudRate, m_nBaudRate);
    DDX_CBIndex(pDX, cp::kDataBits, m_nDataBits);
    DDX_CBIndex(pDX, cp::kHandshake, m_nHandshake);
    DDX_CBIndex(pDX, cp::kParity, m_nParity);
    DDX_CBIndex(pDX, cp::kPort, m_nPort);
}

}  // namespace tarvik::test
