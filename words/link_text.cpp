#include "words/link_text.h"

#include <array>
#include <cstring>

#include <QCoreApplication>

using tarvik::LinkProblem;
using tarvik::LinkState;

namespace {

// Indexed by the problem.
constexpr std::array<const char*, tarvik::platform::kLinkProblemCount> kProblemWords{
    "",                                                                        // None
    QT_TRANSLATE_NOOP("LinkText", "no such device"),                           // NoDevice
    QT_TRANSLATE_NOOP("LinkText", "permission denied"),                        // PermissionDenied
    QT_TRANSLATE_NOOP("LinkText", "busy, held by another program"),            // Busy
    QT_TRANSLATE_NOOP("LinkText", "not a serial device"),                      // NotSerial
    QT_TRANSLATE_NOOP("LinkText", "the stored port settings cannot be used"),  // BadSettings
    QT_TRANSLATE_NOOP("LinkText", "hung up"),                                  // HungUp
    QT_TRANSLATE_NOOP("LinkText", "not accepting data"),                       // NotAcceptingData
    "",  // Other: the system's text for the errno
};

std::string Utf8(const QString& text)
{
    return text.toStdString();
}

// A problem's words in place of the "%1" of a translated line.
std::string WithProblem(const QString& line, const std::string& words)
{
    return Utf8(line.arg(QString::fromStdString(words)));
}

}  // namespace

std::string ProblemWords(LinkProblem problem, int error)
{
    if (problem == LinkProblem::Other)
        return std::strerror(error);
    return Utf8(QCoreApplication::translate("LinkText", kProblemWords[static_cast<size_t>(problem)]));
}

std::string LinkStateText(const LinkState& state)
{
    return LinkStateWhat(state) + ": " + DeviceAndPortText(state.device, state.port);
}

std::string LinkStateWhat(const LinkState& state)
{
    std::string what;
    switch (state.kind) {
    case LinkState::Kind::Closed:
        what = state.problem == LinkProblem::None
                   ? Utf8(QCoreApplication::translate("LinkText", "Port closed"))
                   : WithProblem(QCoreApplication::translate("LinkText", "Port closed, %1"),
                                 ProblemWords(state.problem, state.error));
        break;
    case LinkState::Kind::Ready:
        what = Utf8(QCoreApplication::translate("LinkText", "Ready"));
        break;
    case LinkState::Kind::Sent:
        what = Utf8(QCoreApplication::translate("LinkText", "Sent, waiting for the KAM"));
        break;
    case LinkState::Kind::Unconfirmed:
        what = Utf8(QCoreApplication::translate("LinkText", "Sent, no answer"));
        break;
    case LinkState::Kind::Acknowledged:
        what = Utf8(QCoreApplication::translate("LinkText", "Acknowledged"));
        break;
    case LinkState::Kind::Refused:
        what = Utf8(QCoreApplication::translate("LinkText", "Refused by the KAM (EH?)"));
        break;
    case LinkState::Kind::NotSent:
        what = WithProblem(QCoreApplication::translate("LinkText", "Not sent, %1"),
                           ProblemWords(state.problem, state.error));
        break;
    }
    return what;
}

std::vector<std::string> EveryLinkStateWhat(const LinkState& state)
{
    using K = LinkState::Kind;
    using P = LinkProblem;
    std::vector<std::string> texts{LinkStateWhat(state)};
    LinkState other;
    for (K kind : {K::Closed, K::Ready, K::Sent, K::Unconfirmed, K::Acknowledged, K::Refused}) {
        other.kind = kind;
        texts.push_back(LinkStateWhat(other));
    }
    // A system message (LinkProblem::Other) only ever comes as the state itself.
    for (P problem : {P::NoDevice, P::PermissionDenied, P::Busy, P::NotSerial, P::BadSettings, P::HungUp,
                      P::NotAcceptingData})
        for (K kind : {K::Closed, K::NotSent}) {
            other.kind = kind;
            other.problem = problem;
            texts.push_back(LinkStateWhat(other));
        }
    return texts;
}

std::string DeviceAndPortText(const std::string& device, int port)
{
    const std::string com = port >= 0 && port < 4
                                ? "COM" + std::to_string(port + 1)
                                : Utf8(QCoreApplication::translate("LinkText", "no port"));
    if (device.empty() || device == com)
        return com;
    return device + " (" + com + ")";
}
