#pragma once
// The link state as values on the bus (a{sv}), for a caller that words it in its own
// language: the running copy's texts are in the language of whoever started it.
//
//   "state"           s  down, ready, sent, acknowledged, refused, not-sent, unconfirmed
//   "problem"         s  why it is down or did not go out: no-device, permission-denied,
//                        busy, not-serial, bad-settings, hung-up, not-accepting-data, other
//   "errno"           i  the system's error number behind the problem
//   "device"          s  the device path
//   "port"            i  the port setting: 0 for COM1 to 3 for COM4
//   "holder-pid"      i  for busy: the process holding the device, where the system tells
//   "holder-command"  s  ... and its command name
//
// "state", "device" and "port" are always there; the others only where they say something.

#include <QVariantMap>

#include <optional>

#include "core/kam_link.h"

namespace tarvik::control {

// The link state in a stable word for programs (the "state" value above).
const char* LinkWord(LinkState::Kind kind);

QVariantMap LinkValues(const LinkState& state);
// The state the values describe; none when they do not describe one (a word this build
// does not know, a value of the wrong type).
std::optional<LinkState> LinkStateOf(const QVariantMap& values);

}  // namespace tarvik::control
