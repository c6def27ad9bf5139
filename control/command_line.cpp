#include "control/command_line.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include "control/printable.h"

namespace tarvik::control {

namespace {

constexpr const char* kChoices =
    "--preset NAME|N, --list, --status, --restore, --quit, --headless, --help, --version";

Command Usage(QString reason)
{
    // The parser's own texts end in a full stop; the list of options follows here.
    if (reason.endsWith(QLatin1Char('.')))
        reason.chop(1);
    return {Command::Action::Usage, {},
            QCoreApplication::translate("CommandLine", "%1; the options are %2")
                .arg(Printable(reason), QLatin1String(kChoices))};
}

}  // namespace

Command ParseCommandLine(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QCoreApplication::translate(
        "CommandLine",
        "Switches the SSTV filter of a KAM on a serial port among three presets.\n"
        "Without an option it opens the window, or raises the window of the copy that "
        "already runs.\nThe options talk to that copy over the session bus.\n"
        "Exit status: 0 done (a switch: acknowledged by the KAM), 1 refused or not sent,\n"
        "2 usage, 3 no copy runs, 4 no session bus, 5 no answer, 6 sent but unconfirmed."));
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")},
                                  QCoreApplication::translate("CommandLine", "Show this help and exit."));
    const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")},
                                     QCoreApplication::translate("CommandLine", "Show the version and exit."));
    const QCommandLineOption preset(
        QStringLiteral("preset"),
        QCoreApplication::translate("CommandLine",
                                    "Select preset N (1 to 3) or the one captioned NAME (case and \"&\" do not "
                                    "count), as a click does, and wait for the KAM's answer; with no copy "
                                    "running, one is started."),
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
    const QCommandLineOption quit(
        QStringLiteral("quit"),
        QCoreApplication::translate("CommandLine",
                                    "End the running copy, as closing its window does: the restore pair first."));
    const QCommandLineOption headless(
        QStringLiteral("headless"),
        QCoreApplication::translate("CommandLine",
                                    "Run without a window (no display needed): the KAM and the bus interface "
                                    "only, until SIGTERM, SIGINT, SIGHUP or --quit."));
    parser.addOptions({help, version, preset, list, status, restore, quit, headless});

    if (!parser.parse(arguments))
        return Usage(parser.errorText());
    if (!parser.positionalArguments().isEmpty())
        return Usage(QCoreApplication::translate("CommandLine", "unexpected argument %1")
                         .arg(QString::fromStdString(QuotedName(parser.positionalArguments().first().toStdString()))));
    if (parser.isSet(help))
        return {Command::Action::Help, {}, parser.helpText()};
    if (parser.isSet(version))
        return {Command::Action::Version, {}, QStringLiteral("tarvik %1").arg(QStringLiteral(TARVIK_VERSION))};

    const QStringList given = parser.optionNames();
    if (given.size() > 1)
        return Usage(QCoreApplication::translate("CommandLine", "give one option at a time, not %1")
                         .arg(QStringLiteral("--") +
                              given.join(QCoreApplication::translate("CommandLine", " and ") + QStringLiteral("--"))));
    if (parser.isSet(preset)) {
        const QString value = parser.value(preset);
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
    if (parser.isSet(quit))
        return {Command::Action::Quit, {}, {}};
    if (parser.isSet(headless))
        return {Command::Action::Headless, {}, {}};
    return {Command::Action::Window, {}, {}};
}

}  // namespace tarvik::control
