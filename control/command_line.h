#pragma once
// The command line, read before anything needs a display.

#include <QString>
#include <QStringList>

namespace tarvik::control {

struct Command {
    enum class Action { Window, Preset, List, Status, Restore, Quit, Headless, Help, Version, Usage };
    Action action = Action::Window;
    QString preset;  // the NAME|N of --preset
    QString text;    // the help or version text, or for Usage the one-line reason
};

// arguments[0] is the program. Never exits; the caller prints and chooses the status.
Command ParseCommandLine(const QStringList& arguments);

}  // namespace tarvik::control
