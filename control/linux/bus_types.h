#pragma once
// One entry of the Presets property and of ListPresets on the bus, D-Bus signature
// (isiib): number, caption as stored, low edge, high edge, selected.

#include <QDBusArgument>
#include <QList>
#include <QMetaType>
#include <QString>

namespace tarvik::control {

struct BusPreset {
    int number = 0;
    QString caption;
    int lowFreq = 0;
    int highFreq = 0;
    bool selected = false;
    bool operator==(const BusPreset&) const = default;
};

QDBusArgument& operator<<(QDBusArgument& arg, const BusPreset& preset);
const QDBusArgument& operator>>(const QDBusArgument& arg, BusPreset& preset);

// Makes BusPreset and its list known to the bus marshalling; safe to call again.
void RegisterBusTypes();

}  // namespace tarvik::control

Q_DECLARE_METATYPE(tarvik::control::BusPreset)
