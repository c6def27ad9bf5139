#pragma once
// The five port settings, each an index into a fixed table, and the two inputs of
// opening the port built from them: the mode string and the handshake code. The Serial
// Port page derives from this and exchanges the members with its lists.

#include <string>

namespace tarvik {

class Profile;

class PortSettings {
public:
    // Loads the settings at once, so a fresh object always holds what is stored.
    explicit PortSettings(Profile& profile);
    virtual ~PortSettings() = default;

    // Section "Serial", keys in the order "Port", "BaudRate", "DataBits", "Parity",
    // "Handshake"; values are taken as stored, without any range check.
    void LoadSettings();
    // Same keys, same order; the results of the writes are not looked at.
    void SaveSettings();
    // Reloads from the profile, then "port+baud, parity, data, 1", e.g. "COM1:9600, N, 8, 1".
    // An index outside its table gives an empty field there, which no parser accepts.
    std::string GetModeString();
    // The member as it stands, without reloading.
    int GetHandshake() const { return m_nHandshake; }

    int m_nBaudRate = 0;
    int m_nDataBits = 0;
    int m_nHandshake = 0;
    int m_nParity = 0;
    int m_nPort = 0;

private:
    Profile& m_profile;
};

}  // namespace tarvik
