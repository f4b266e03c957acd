// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/window_command_line.h"

#include <gtest/gtest.h>

namespace nalvor {
namespace {

using Action = WindowCommandLine::Action;

// Checks how program arguments turn into an action for the window, what the help and version texts
// contain, and how the terminal answers. The parser returns a WindowCommandLine holding an action,
// a file and an error, and AnswerInTerminal takes that same type. The terminal test builds its
// values by hand, so it doesn't depend on the parser.
TEST(WindowCommandLine, ReadsHelpVersionAndOneFile)
{
    struct Case
    {
        QStringList arguments;
        Action action;
        QString file;
        QString error;
    };
    // A refusal carries an error and leaves the file empty, even when a file was named, as in "-x
    // mapa.w". After "--" a leading dash no longer marks an option, so "-raro.in" is a file.
    const Case cases[] = {
        { {}, Action::OpenWindow, {}, {} },
        { { "mapa.w" }, Action::OpenWindow, "mapa.w", {} },
        { { "--", "-raro.in" }, Action::OpenWindow, "-raro.in", {} },
        { { "--help" }, Action::PrintHelp, {}, {} },
        { { "-h", "mapa.w" }, Action::PrintHelp, {}, {} },
        { { "--version" }, Action::PrintVersion, {}, {} },
        { { "-v" }, Action::PrintVersion, {}, {} },
        { { "--help", "--version" }, Action::PrintHelp, {}, {} },
        { { "a.in", "b.w" }, Action::Refuse, {}, "argumento de más: b.w" },
        { { "--raro" }, Action::Refuse, {}, "opción desconocida: --raro" },
        { { "-x", "mapa.w" }, Action::Refuse, {}, "opción desconocida: -x" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        // The program name goes first, as in argv, so the case's own arguments start at index 1.
        const WindowCommandLine line =
            ParseWindowCommandLine(QStringList { QStringLiteral("nalvor") } + c.arguments);
        EXPECT_EQ(line.action, c.action);
        EXPECT_EQ(line.file, c.file);
        EXPECT_EQ(line.error, c.error);
    }
}

TEST(WindowCommandLine, HelpAndVersionAreSpanishAndNameTheProgram)
{
    const QString help = WindowHelpText();
    EXPECT_TRUE(help.startsWith(QStringLiteral("Uso: nalvor [opciones] [FICHERO]\n")));
    EXPECT_TRUE(help.contains(QStringLiteral("\n  -h, --help     muestra esta ayuda\n")));
    EXPECT_TRUE(
        help.contains(QStringLiteral("\n  -v, --version  muestra la versión del programa\n")));
    EXPECT_TRUE(help.contains(QStringLiteral("«Leer pesos»")));
    const QString version = WindowVersionText();
    EXPECT_TRUE(version.startsWith(QStringLiteral("nalvor ")));
    EXPECT_TRUE(
        version.contains(QStringLiteral("\nLicencia GPLv3+: GNU GPL versión 3 o posterior")));
    EXPECT_TRUE(version.endsWith(QLatin1Char('\n')));
}

TEST(WindowCommandLine, TerminalAnswersExitWithZeroOrAUsageError)
{
    // Reading the captured text also ends the capture, so each stream is captured and read before
    // the next check.
    testing::internal::CaptureStdout();
    EXPECT_EQ(AnswerInTerminal({ Action::PrintVersion, {}, {} }), 0);
    EXPECT_EQ(QString::fromStdString(testing::internal::GetCapturedStdout()), WindowVersionText());

    testing::internal::CaptureStderr();
    // A usage error returns 2 and writes to the error stream, with the program name put before the
    // message.
    EXPECT_EQ(
        AnswerInTerminal({ Action::Refuse, {}, QStringLiteral("opción desconocida: -x") }), 2);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
        "nalvor: opción desconocida: -x\nUso: nalvor [opciones] [FICHERO]\n"
        "Más información con «nalvor --help».\n");
}

} // namespace
} // namespace nalvor
