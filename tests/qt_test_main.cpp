// SPDX-License-Identifier: GPL-3.0-or-later
#include "own_home.h"

#include <QApplication>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <clocale>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    // Whatever the caller's home holds or lets be written, this process and its children see a
    // home of their own.
    const nalvor::test::ProcessHome home;
    // Offscreen, on the screens that a run may describe to it ("offscreen:configfile=...").
    if (!qgetenv("QT_QPA_PLATFORM").startsWith("offscreen")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    // QApplication takes the caller's locale; numbers are then read and written as the program
    // does, whatever locale runs the tests.
    std::setlocale(LC_NUMERIC, "C");
    // Settings that tests write go to a test folder, not to the user's, and one of this
    // process's own: ctest runs tests side by side, and one test's setting must not reach
    // another that runs at the same time.
    QStandardPaths::setTestModeEnabled(true);
    const QTemporaryDir settings;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
