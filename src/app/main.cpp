#include "app/nalvor_app.h"
#include "core/simulator.h"

#include <QApplication>
#include <memory>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    // The command line is not read. The simulator's fixed arrays are too large for the stack.
    auto sim = std::make_unique<nalvor::Simulator>();
    nalvor::CNalvorApp app(*sim);
    if (!app.InitInstance()) {
        return 1;
    }
    return QApplication::exec();
}
