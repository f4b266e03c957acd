#include "app/nalvor_app.h"
#include "core/simulator.h"

#include <QApplication>
#include <clocale>
#include <memory>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    // Qt takes the user's locale for the C library too; numbers stay written with a point.
    std::setlocale(LC_NUMERIC, "C");
    // The command line is not read. The simulator's fixed arrays are too large for the stack.
    auto sim = std::make_unique<nalvor::Simulator>();
    nalvor::CNalvorApp app(*sim);
    if (!app.InitInstance()) {
        return 1;
    }
    return QApplication::exec();
}
