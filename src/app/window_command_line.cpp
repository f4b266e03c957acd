// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/window_command_line.h"

#include "core/licence_notice.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <cstdio>

namespace nalvor {

namespace {

// Turns the arguments into one action with its file or error text, and answers in the terminal
// those that open no window. ParseWindowCommandLine prints nothing: it fills a WindowCommandLine,
// which AnswerInTerminal writes to stdout or stderr and turns into an exit code. The parser and
// the help text share the same option objects, so the names and descriptions shown are those
// accepted.
constexpr int kExitUsage = 2;

const QCommandLineOption& HelpOption()
{
    static const QCommandLineOption option(
        { QStringLiteral("h"), QStringLiteral("help") }, QStringLiteral("muestra esta ayuda"));
    return option;
}

const QCommandLineOption& VersionOption()
{
    static const QCommandLineOption option({ QStringLiteral("v"), QStringLiteral("version") },
        QStringLiteral("muestra la versión del programa"));
    return option;
}

QString OptionNames(const QCommandLineOption& option)
{
    QStringList names;
    for (const QString& name : option.names()) {
        // One letter takes one dash and a longer name two: h and help become "-h, --help".
        names << (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
    }
    return names.join(QStringLiteral(", "));
}

QString UsageLine() { return QStringLiteral("Uso: nalvor [opciones] [FICHERO]\n"); }

} // namespace

WindowCommandLine ParseWindowCommandLine(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.addOption(HelpOption());
    parser.addOption(VersionOption());
    parser.addPositionalArgument(QStringLiteral("FICHERO"), QString());

    WindowCommandLine line;
    // parse() only reports a failure, where QCommandLineParser::process() would print it and end
    // the program itself.
    if (!parser.parse(arguments)) {
        line.action = WindowCommandLine::Action::Refuse;
        const QStringList unknown = parser.unknownOptionNames();
        // Qt gives unknown names without their dashes, so they are put back by length. Other
        // failures, such as "--help=x", leave that list empty and have only Qt's text.
        line.error = unknown.isEmpty()
            ? parser.errorText()
            : QStringLiteral("opción desconocida: %1%2")
                  .arg(
                      unknown.constFirst().size() == 1 ? QStringLiteral("-") : QStringLiteral("--"),
                      unknown.constFirst());
    } else if (parser.isSet(HelpOption())) {
        // Tested before the version and the number of files, so "-v -h a b" prints the help; an
        // unknown option has already refused the line.
        line.action = WindowCommandLine::Action::PrintHelp;
    } else if (parser.isSet(VersionOption())) {
        line.action = WindowCommandLine::Action::PrintVersion;
    } else if (parser.positionalArguments().size() > 1) {
        line.action = WindowCommandLine::Action::Refuse;
        line.error = QStringLiteral("argumento de más: %1").arg(parser.positionalArguments().at(1));
    } else if (!parser.positionalArguments().isEmpty()) {
        line.file = parser.positionalArguments().constFirst();
    }
    return line;
}

QString WindowHelpText()
{
    const QCommandLineOption* options[] = { &HelpOption(), &VersionOption() };
    QString list;
    for (const QCommandLineOption* option : options) {
        // The width -13 aligns to the left in 13 columns, the length of "-v, --version"; "-h,
        // --help" has 10 and gets three blanks more.
        list +=
            QStringLiteral("  %1  %2\n").arg(OptionNames(*option), -13).arg(option->description());
    }
    return UsageLine()
        + QStringLiteral("\nSimulador de mapas autoorganizados para la enseñanza. Abre la ventana "
                         "del programa y, si se le da un FICHERO, lo lee al empezar: un fichero de "
                         "pesos (*.w) como «Leer pesos», cualquier otro como un fichero de "
                         "patrones, igual que «Leer patrones». Un fichero soltado sobre la "
                         "ventana se lee del mismo modo.\n"
                         "\nOpciones:\n")
        + list;
}

QString WindowVersionText()
{
    return QStringLiteral("nalvor %1\n").arg(QStringLiteral(NALVOR_VERSION))
        + QString::fromUtf8(kLicenceNotice.data(), static_cast<qsizetype>(kLicenceNotice.size()));
}

int AnswerInTerminal(const WindowCommandLine& line)
{
    switch (line.action) {
    case WindowCommandLine::Action::PrintHelp:
        std::fputs(WindowHelpText().toUtf8().constData(), stdout);
        return 0;
    case WindowCommandLine::Action::PrintVersion:
        std::fputs(WindowVersionText().toUtf8().constData(), stdout);
        return 0;
    case WindowCommandLine::Action::OpenWindow:
        return 0;
    case WindowCommandLine::Action::Refuse:
        break;
    }
    // Both values go in with one arg call, which replaces in a single pass: a "%2" typed by the
    // user and quoted in the error is printed as it is, not replaced by the usage line.
    const QString text = QStringLiteral("nalvor: %1\n%2Más información con «nalvor --help».\n")
                             .arg(line.error, UsageLine());
    std::fputs(text.toUtf8().constData(), stderr);
    return kExitUsage;
}

} // namespace nalvor
