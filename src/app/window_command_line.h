// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

namespace nalvor {

// What the window's command line asks for.
struct WindowCommandLine
{
    enum class Action
    {
        OpenWindow,
        PrintHelp,
        PrintVersion,
        Refuse,
    };

    Action action = Action::OpenWindow;
    // OpenWindow: the file to read once the window is shown, empty for none.
    QString file;
    // Refuse: why, in the words of a usage error.
    QString error;
};

// Reads the arguments, the program's name first; Qt's own options must be gone already.
WindowCommandLine ParseWindowCommandLine(const QStringList& arguments);

QString WindowHelpText();
QString WindowVersionText();

// Prints the help, the version or the refusal of a command line that opens no window, and
// gives the exit code: 0, or 2 for a usage error.
int AnswerInTerminal(const WindowCommandLine& line);

} // namespace nalvor
