# SPDX-License-Identifier: GPL-3.0-or-later
# The commands' flows, with a scripted window and scripted parameter dialogs.
nalvor_add_test(command_test
    SOURCES
        ${CMAKE_CURRENT_SOURCE_DIR}/command_files_test.cpp
        ${CMAKE_CURRENT_SOURCE_DIR}/command_given_file_test.cpp
        ${CMAKE_CURRENT_SOURCE_DIR}/command_training_test.cpp
        ${CMAKE_CURRENT_SOURCE_DIR}/command_recall_test.cpp
        ${CMAKE_CURRENT_SOURCE_DIR}/learning_curve_log_test.cpp
        ${CMAKE_CURRENT_SOURCE_DIR}/command_tools_test.cpp
        ${CMAKE_CURRENT_SOURCE_DIR}/command_import_test.cpp
        ${CMAKE_CURRENT_SOURCE_DIR}/practice_report_test.cpp
        ${CMAKE_CURRENT_SOURCE_DIR}/report_files_test.cpp
        ${CMAKE_CURRENT_SOURCE_DIR}/report_origin_test.cpp
        ${CMAKE_CURRENT_SOURCE_DIR}/command_shapes_test.cpp
    LIBS nalvor_commands)
