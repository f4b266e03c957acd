# SPDX-License-Identifier: GPL-3.0-or-later
nalvor_add_test(view_test SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/view_widget_test.cpp
    LIBS nalvor_shell QT)
nalvor_add_test(view_window_test QT SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/view_window_test.cpp
    LIBS nalvor_shell)
# The same windows again at the screen scales of common laptops.
foreach(scale 1.25 1.5 2)
    gtest_discover_tests(view_window_test TEST_PREFIX "Scale${scale}/" DISCOVERY_TIMEOUT 60
        PROPERTIES TIMEOUT 120 ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QT_SCALE_FACTOR=${scale}")
endforeach()
# Printing through the print dialog, to a file and to queues of a CUPS server of the test's own.
find_package(Cups REQUIRED)
nalvor_add_test(view_print_test SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/view_print_test.cpp
    LIBS nalvor_shell Cups::Cups QT)
