#include "ui/comsetup_page.h"

#include "core/settings_table.h"

namespace ids = tarvik::res::comsetup_page;

namespace {

// A list shows no item when the stored index is one it does not offer (19200 and 38400
// baud can only be set in the profile by hand). Taking -1 from such a list would lose the
// stored value at the next OK, so an unselected list leaves its member alone.
void ExchangeListIndex(CDataExchange* pDX, int nIDC, int& index)
{
    int shown = index;
    DDX_CBIndex(pDX, nIDC, shown);
    if (!pDX->m_bSaveAndValidate || shown >= 0)
        index = shown;
}

}  // namespace

CComsetupPage::CComsetupPage(const tarvik::Profile& profile)
    : CPropertyPage(tarvik::res::IDD_COMSETUP_PAGE), m_profile(profile)
{
    LoadSettings();
}

void CComsetupPage::LoadSettings()
{
    tarvik::Settings stored;
    tarvik::LoadSettings(m_profile, tarvik::PortKeys(), stored);
    m_nPort = stored.port.port;
    m_nBaudRate = stored.port.baudRate;
    m_nDataBits = stored.port.dataBits;
    m_nParity = stored.port.parity;
    m_nHandshake = stored.port.handshake;
}

tarvik::PortSettings CComsetupPage::GetPortSettings() const
{
    return {m_nPort, m_nBaudRate, m_nDataBits, m_nParity, m_nHandshake};
}

void CComsetupPage::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    ExchangeListIndex(pDX, ids::kBaudRate, m_nBaudRate);
    ExchangeListIndex(pDX, ids::kDataBits, m_nDataBits);
    ExchangeListIndex(pDX, ids::kHandshake, m_nHandshake);
    ExchangeListIndex(pDX, ids::kParity, m_nParity);
    ExchangeListIndex(pDX, ids::kPort, m_nPort);
}
