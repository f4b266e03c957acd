# SPDX-License-Identifier: GPL-3.0-or-later
nalvor_add_test(shell_driver_test QT SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/shell_driver_test.cpp
    LIBS nalvor_shell)
nalvor_add_test(shell_main_frame_test QT
    SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/shell_main_frame_test.cpp LIBS nalvor_shell)
nalvor_add_test(shell_qt_ui_test QT SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/shell_qt_ui_test.cpp
    LIBS nalvor_shell)
nalvor_add_test(shell_app_test QT SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/shell_app_test.cpp
    LIBS nalvor_shell)
# The tones, played into a PulseAudio server of the test's own and recorded from it.
nalvor_add_test(pulse_sound_test QT SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/pulse_sound_test.cpp
    LIBS nalvor_shell)

# The real program in a real X window; its screenshot lands in tests/app/e2e of the build tree.
find_package(Qt6 REQUIRED COMPONENTS Gui)
add_executable(screen_grab ${CMAKE_CURRENT_SOURCE_DIR}/e2e/screen_grab.cpp)
target_link_libraries(screen_grab PRIVATE Qt6::Gui)
nalvor_add_test(shell_e2e_test SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/e2e/shell_e2e_test.cpp
    LIBS Qt6::Gui)
target_compile_definitions(shell_e2e_test PRIVATE NALVOR_PROGRAM="$<TARGET_FILE:nalvor>"
    NALVOR_SCREEN_GRAB="$<TARGET_FILE:screen_grab>" NALVOR_CLI="$<TARGET_FILE:nalvor-cli>")
add_dependencies(shell_e2e_test nalvor screen_grab nalvor-cli)

# How the program starts: its command line, where its dialogs open, files dropped on it.
nalvor_add_test(shell_start_test
    SOURCES
        ${CMAKE_CURRENT_SOURCE_DIR}/shell_command_line_test.cpp
        ${CMAKE_CURRENT_SOURCE_DIR}/shell_sample_folder_test.cpp
        ${CMAKE_CURRENT_SOURCE_DIR}/shell_file_drop_test.cpp
    LIBS nalvor_shell
    QT)
nalvor_add_test(shell_curve_dock_test QT
    SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/shell_curve_dock_test.cpp LIBS nalvor_shell)
# The window and its curve again on a screen of 1000 pixels at scale 1.5.
set(nalvor_screen_1000 ${CMAKE_CURRENT_BINARY_DIR}/screen_1280x1000.json)
file(WRITE ${nalvor_screen_1000} "{ \"screens\": [ { \"name\": \"1280x1000\", \"x\": 0, \"y\": 0, "
    "\"width\": 1280, \"height\": 1000, \"logicalDpi\": 96, \"logicalBaseDpi\": 96, \"dpr\": 1 } ] }\n")
gtest_discover_tests(shell_curve_dock_test TEST_PREFIX "Screen1000Scale15/" TEST_FILTER "*FitTheScreen*"
    DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 120
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen:configfile=${nalvor_screen_1000};QT_SCALE_FACTOR=1.5;NALVOR_TEST_SCREEN_PIXELS=1280x1000")
nalvor_add_test(shell_report_test QT
    SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/shell_report_test.cpp LIBS nalvor_shell)
target_compile_definitions(shell_report_test PRIVATE NALVOR_CLI_PATH="$<TARGET_FILE:nalvor-cli>")
add_dependencies(shell_report_test nalvor-cli)

# The dialogs and the default face with only the package's fonts.
include(${CMAKE_CURRENT_SOURCE_DIR}/package_fonts.cmake)
nalvor_add_test(shell_fonts_test QT SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/shell_fonts_test.cpp
    LIBS nalvor_shell)
target_compile_definitions(shell_fonts_test PRIVATE
    NALVOR_PACKAGE_FONTS_CONF="${NALVOR_PACKAGE_FONTS_CONF}")
nalvor_add_test(shell_user_guide_test QT
    SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/shell_user_guide_test.cpp LIBS nalvor_shell)
nalvor_add_test(shell_history_test QT
    SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/shell_history_test.cpp LIBS nalvor_shell)
# What the history shows, again on a screen of scale 2.
gtest_discover_tests(shell_history_test TEST_PREFIX "Scale2/" TEST_FILTER "*Slider*:*Curve*"
    DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 120
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QT_SCALE_FACTOR=2")
# What a screen reader reads: the view's table of neurons, its cursor, the map in words.
nalvor_add_test(shell_accessibility_test QT
    SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/shell_accessibility_test.cpp LIBS nalvor_shell)
