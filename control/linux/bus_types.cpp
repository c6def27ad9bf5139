/*
 * Carries a BusPreset over D-Bus as one structure; both operators go through the fields in the
 * same order, so a change to one needs the same change in the other.
 */
#include "control/linux/bus_types.h"

#include <QDBusMetaType>

namespace tarvik::control {

QDBusArgument& operator<<(QDBusArgument& arg, const BusPreset& preset)
{
    arg.beginStructure();
    arg << preset.number << preset.caption << preset.lowFreq << preset.highFreq << preset.selected;
    arg.endStructure();
    return arg;
}

const QDBusArgument& operator>>(const QDBusArgument& arg, BusPreset& preset)
{
    arg.beginStructure();
    arg >> preset.number >> preset.caption >> preset.lowFreq >> preset.highFreq >> preset.selected;
    arg.endStructure();
    return arg;
}

void RegisterBusTypes()
{
    qDBusRegisterMetaType<BusPreset>();
    // The list is a type of its own to the marshalling: registering the element does not cover it.
    qDBusRegisterMetaType<QList<BusPreset>>();
}

}  // namespace tarvik::control
