#pragma once
// The link state as values on the bus (a{sv}), for a caller that words it in its own
// language: the running copy's texts are in the language of whoever started it. The keys
// and their words are those the interface description gives for its Link property
// (data/org.example.tarvik.Filter.xml); the tables of words are in link_values.cpp.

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
