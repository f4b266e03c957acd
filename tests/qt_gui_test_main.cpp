// SPDX-License-Identifier: GPL-3.0-or-later
#include "own_home.h"

#include <QGuiApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    // Whatever the caller's home holds or lets be written, this process and its children see a
    // home of their own.
    const nalvor::test::ProcessHome home;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
