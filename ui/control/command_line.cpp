/*
 * Turns the argument list into one Command: an action, the preset as typed, and a text for help,
 * version or a usage error. The checks run in sequence and the first that matches returns, so
 * their order decides what a mixed command line gets. Refusals go through Usage, which appends the
 * list of options to the reason. Nothing is printed and the program does not exit here.
 */
#include "ui/control/command_line.h"

#include <QCommandLineParser>
#include <QCoreApplication>

namespace tarvik::control {

namespace {

// Kept by hand: an option added to the parser must be added here too.
constexpr const char* kChoices = "--preset NAME|N, --list, --status, --restore, --help, --version";

Command Usage(QString reason)
{
    // The parser's own texts end in a full stop; the list of options follows here.
    if (reason.endsWith(QLatin1Char('.')))
        reason.chop(1);
    // Both values go in with one arg call, so a "%2" inside the reason, which can quote what the
    // user typed, is not taken for a place.
    return {Command::Action::Usage, {},
            QCoreApplication::translate("CommandLine", "%1; the options are %2").arg(reason, QLatin1String(kChoices))};
}

}  // namespace

// The first argument must be the program's name, because the parser skips it.
Command ParseCommandLine(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QCoreApplication::translate(
        "CommandLine",
        "Switches the SSTV filter of a KAM on a serial port among three presets.\n"
        "Without an option it opens the window, or raises the window of the copy that "
        "already runs.\nThe options talk to that copy over the session bus."));
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")},
                                  QCoreApplication::translate("CommandLine", "Show this help and exit."));
    const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")},
                                     QCoreApplication::translate("CommandLine", "Show the version and exit."));
    const QCommandLineOption preset(
        QStringLiteral("preset"),
        QCoreApplication::translate("CommandLine",
                                    "Select preset N (1 to 3) or the one captioned NAME (case and \"&\" do not "
                                    "count), as a click does; starts the window when no copy runs."),
        QStringLiteral("NAME|N"));
    const QCommandLineOption list(
        QStringLiteral("list"), QCoreApplication::translate("CommandLine",
                                                            "List the presets: number, caption, low and high edge, "
                                                            "and \"*\" for the selected one, \"-\" for the others."));
    const QCommandLineOption status(
        QStringLiteral("status"),
        QCoreApplication::translate("CommandLine", "Show the selection and the link state in one line."));
    const QCommandLineOption restore(QStringLiteral("restore"),
                                     QCoreApplication::translate("CommandLine", "Send the restore pair now."));
    parser.addOptions({help, version, preset, list, status, restore});

    // parse only reports an error, where process would print it and end the program.
    if (!parser.parse(arguments))
        return Usage(parser.errorText());
    if (!parser.positionalArguments().isEmpty())
        return Usage(QCoreApplication::translate("CommandLine", "unexpected argument \"%1\"")
                         .arg(parser.positionalArguments().first()));
    // Help comes before version and the count below, so "--help --list" gives the help; a parse
    // error or stray word has already been refused.
    if (parser.isSet(help))
        return {Command::Action::Help, {}, parser.helpText()};
    if (parser.isSet(version))
        return {Command::Action::Version, {}, QStringLiteral("tarvik %1").arg(QStringLiteral(TARVIK_VERSION))};

    // Names repeat as often as they were given, so "--list --list" is refused too. For list and
    // status the join makes "--list and --status".
    const QStringList given = parser.optionNames();
    if (given.size() > 1)
        return Usage(QCoreApplication::translate("CommandLine", "give one option at a time, not %1")
                         .arg(QStringLiteral("--") +
                              given.join(QCoreApplication::translate("CommandLine", " and ") + QStringLiteral("--"))));
    if (parser.isSet(preset)) {
        const QString value = parser.value(preset);
        // The parser accepts "--preset=" as a value that is present but empty. Whether a preset
        // matches the value is not checked here.
        if (value.isEmpty())
            return Usage(
                QCoreApplication::translate("CommandLine", "--preset needs a preset number (1 to 3) or caption"));
        return {Command::Action::Preset, value, {}};
    }
    if (parser.isSet(list))
        return {Command::Action::List, {}, {}};
    if (parser.isSet(status))
        return {Command::Action::Status, {}, {}};
    if (parser.isSet(restore))
        return {Command::Action::Restore, {}, {}};
    return {Command::Action::Window, {}, {}};
}

}  // namespace tarvik::control
