// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/main_frame.h"
#include "app/nalvor_app.h"
#include "app/nalvor_doc.h"
#include "app/window_command_line.h"
#include "core/simulator.h"

#include <QApplication>
#include <clocale>
#include <memory>

namespace {

QStringList Arguments(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        arguments << QString::fromLocal8Bit(argv[i]);
    }
    return arguments;
}

} // namespace

int main(int argc, char** argv)
{
    using nalvor::WindowCommandLine;
    // The help and the version need no display; Qt's own options, such as -platform, are known
    // only once the application has taken them away.
    WindowCommandLine line = nalvor::ParseWindowCommandLine(Arguments(argc, argv));
    if (line.action == WindowCommandLine::Action::PrintHelp
        || line.action == WindowCommandLine::Action::PrintVersion) {
        return nalvor::AnswerInTerminal(line);
    }
    QApplication application(argc, argv);
    line = nalvor::ParseWindowCommandLine(QApplication::arguments());
    if (line.action != WindowCommandLine::Action::OpenWindow) {
        return nalvor::AnswerInTerminal(line);
    }
    // Qt takes the user's locale for the C library too; numbers stay written with a point.
    std::setlocale(LC_NUMERIC, "C");
    // The simulator's fixed arrays are too large for the stack.
    auto sim = std::make_unique<nalvor::Simulator>();
    nalvor::CNalvorApp app(*sim);
    if (!app.InitInstance()) {
        return 1;
    }
    if (!line.file.isEmpty()) {
        app.MainFrame().Document().ReadFile(line.file);
    }
    return QApplication::exec();
}
