// SPDX-License-Identifier: GPL-3.0-or-later
#include "own_home.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    // Whatever the caller's home holds or lets be written, the children see a home of their own.
    const nalvor::test::ProcessHome home;
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
