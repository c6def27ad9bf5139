#include "gui/comsetup_page.h"

#include "core/settings_table.h"
#include "platform/ini_text.h"
#include "watch/device_watch.h"
#include "gui/framework/resource_text.h"

namespace ids = tarvik::res::comsetup_page;
using tarvik::platform::SerialDevice;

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

bool IsPort(int port) { return port >= 0 && port < CComsetupPage::kPortCount; }

std::string PortKey(int port) { return "COM" + std::to_string(port + 1); }

std::string ItemText(const std::string& description, const std::string& path)
{
    if (description.empty() || description == path)
        return path;
    return description + " - " + path;
}

// Whether the profile can keep path as a value that reads back the same: a line break or a
// NUL would end it early; "=" and "[" are refused too, so a hand-edited profile can never
// take the value for a key or a section; reads stop at kMaxText bytes.
bool Storable(const std::string& path)
{
    static constexpr char kRefused[] = {'\r', '\n', '\0', '=', '['};
    return path.find_first_of(kRefused, 0, sizeof kRefused) == std::string::npos &&
           path.size() <= tarvik::platform::ini::kMaxText;
}

// Blanks around a typed path are slips of the hand; the profile would drop them anyway.
std::string TrimBlanks(const std::string& s)
{
    const size_t first = s.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

std::string UnstorableMessage(int port)
{
    return tarvik::fw::FillArgs(tarvik::fw::LoadString(tarvik::res::IDS_DEVICE_PATH_UNSTORABLE), {PortKey(port)});
}

}  // namespace

CComsetupPage::CComsetupPage(const tarvik::Profile& profile)
    : CPropertyPage(tarvik::res::IDD_COMSETUP_PAGE), m_profile(profile)
{
    LoadSettings();
}

CComsetupPage::~CComsetupPage() = default;

BEGIN_MESSAGE_MAP(CComsetupPage, CPropertyPage)
    ON_CBN_SELCHANGE(ids::kPort, &CComsetupPage::OnPortChanged)
END_MESSAGE_MAP()

void CComsetupPage::LoadSettings()
{
    tarvik::Settings stored;
    tarvik::LoadSettings(m_profile, tarvik::PortKeys(), stored);
    m_nPort = stored.port.port;
    m_nBaudRate = stored.port.baudRate;
    m_nDataBits = stored.port.dataBits;
    m_nParity = stored.port.parity;
    m_nHandshake = stored.port.handshake;
    for (int port = 0; port < kPortCount; ++port)
        m_storedDevice[static_cast<size_t>(port)] =
            m_profile.GetProfileString(tarvik::kDevicesSection, PortKey(port), "");
    m_strDevice = m_storedDevice;
}

tarvik::PortSettings CComsetupPage::GetPortSettings() const
{
    return {.port = m_nPort, .baudRate = m_nBaudRate, .dataBits = m_nDataBits, .parity = m_nParity,
            .handshake = m_nHandshake};
}

std::vector<tarvik::platform::IniWrite> CComsetupPage::GetDeviceWrites() const
{
    std::vector<tarvik::platform::IniWrite> writes;
    for (int port = 0; port < kPortCount; ++port) {
        const std::string& device = m_strDevice[static_cast<size_t>(port)];
        if (device != m_storedDevice[static_cast<size_t>(port)])
            writes.push_back({std::string(tarvik::kDevicesSection), PortKey(port), device});
    }
    return writes;
}

BOOL CComsetupPage::OnInitDialog()
{
    m_present = tarvik::platform::ListSerialDevices();
    // Only while the page has its window (OnDevicesChanged asks): the page object outlives
    // it until the sheet's owner returns.
    m_watch = tarvik::watch::NewDeviceWatch([this] { OnDevicesChanged(); });
    return CPropertyPage::OnInitDialog();
}

CComboBox* CComsetupPage::DeviceField() const
{
    return GetSafeHwnd() ? dynamic_cast<CComboBox*>(GetDlgItem(ids::kDevice)) : nullptr;
}

std::string CComsetupPage::FieldDevice() const
{
    CComboBox* field = DeviceField();
    if (!field)
        return {};
    const std::string text = field->GetWindowText();
    const int item = field->FindStringExact(-1, text);
    return item >= 0 ? m_itemDevice[static_cast<size_t>(item)] : text;
}

void CComsetupPage::ShowDevice(int port, const std::string& device)
{
    CComboBox* field = DeviceField();
    if (!field)
        return;
    field->ResetContent();
    m_itemDevice.clear();
    m_shownPort = IsPort(port) ? port : -1;
    field->EnableWindow(m_shownPort >= 0);
    if (m_shownPort < 0)
        return;

    // First what the name stands for now, then every device present.
    const std::string& stored = m_storedDevice[static_cast<size_t>(port)];
    std::string current;
    if (stored.empty()) {
        current = tarvik::fw::FillArgs(tarvik::fw::TrText("CComsetupPage", "%1 (not mapped)"),
                                       {tarvik::DeviceResolverFor(m_profile)(PortKey(port))});
    } else {
        current = stored;
        for (const SerialDevice& d : m_present)
            if (d.path == stored || d.devNode == stored)
                current = ItemText(d.description, stored);
    }
    field->AddString(current);
    m_itemDevice.push_back(stored);
    for (const SerialDevice& d : m_present)
        if (d.path != stored) {
            field->AddString(ItemText(d.description, d.path));
            m_itemDevice.push_back(d.path);
        }

    for (size_t i = 0; i < m_itemDevice.size(); ++i)
        if (m_itemDevice[i] == device) {
            field->SetCurSel(static_cast<int>(i));
            return;
        }
    field->SetCurSel(CB_ERR);
    field->SetWindowText(device);
}

void CComsetupPage::OnPortChanged()
{
    const auto* list = dynamic_cast<CComboBox*>(GetDlgItem(ids::kPort));
    const int port = list ? list->GetCurSel() : CB_ERR;
    if (m_shownPort >= 0)
        m_strDevice[static_cast<size_t>(m_shownPort)] = FieldDevice();
    ShowDevice(port, IsPort(port) ? m_strDevice[static_cast<size_t>(port)] : std::string());
}

void CComsetupPage::OnDevicesChanged()
{
    CComboBox* field = DeviceField();
    if (!field)
        return;
    const std::string typed = field->GetWindowText();
    const bool freeText = field->FindStringExact(-1, typed) < 0;
    const int cursor = HIWORD(field->GetEditSel());
    const std::string device = FieldDevice();
    m_present = tarvik::platform::ListSerialDevices();
    ShowDevice(m_shownPort, device);
    // A path being typed stays exactly as it is, even when it now names a listed device.
    if (freeText && field->IsWindowEnabled()) {
        field->SetWindowText(typed);
        field->SetEditSel(cursor, cursor);
    }
}

void CComsetupPage::CheckStorable(CDataExchange* pDX)
{
    // The shown port first, so the message is about what the operator sees.
    for (int i = 0; i < kPortCount; ++i) {
        const int port = m_shownPort >= 0 ? (m_shownPort + i) % kPortCount : i;
        if (Storable(m_strDevice[static_cast<size_t>(port)]))
            continue;
        if (auto* list = dynamic_cast<CComboBox*>(GetDlgItem(ids::kPort)); list && port != m_shownPort)
            list->SetCurSel(port);
        pDX->PrepareCtrl(ids::kDevice);
        pDX->Fail(tarvik::res::IDS_DEVICE_PATH_UNSTORABLE, UnstorableMessage(port));
        if (CComboBox* field = DeviceField())
            field->SetEditSel(0, -1);
        return;
    }
    for (std::string& device : m_strDevice)
        device = TrimBlanks(device);
}

void CComsetupPage::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    if (pDX->m_bSaveAndValidate && m_shownPort >= 0)
        m_strDevice[static_cast<size_t>(m_shownPort)] = FieldDevice();
    ExchangeListIndex(pDX, ids::kBaudRate, m_nBaudRate);
    ExchangeListIndex(pDX, ids::kDataBits, m_nDataBits);
    ExchangeListIndex(pDX, ids::kHandshake, m_nHandshake);
    ExchangeListIndex(pDX, ids::kParity, m_nParity);
    ExchangeListIndex(pDX, ids::kPort, m_nPort);
    if (pDX->m_bSaveAndValidate)
        CheckStorable(pDX);
    else
        ShowDevice(m_nPort, IsPort(m_nPort) ? m_strDevice[static_cast<size_t>(m_nPort)] : std::string());
}
