# SPDX-License-Identifier: GPL-3.0-or-later
# The document's commands, Qt-free: they reach the window only through ShellUi and ParameterDialogs.
target_sources(nalvor_commands PRIVATE
    ${CMAKE_CURRENT_SOURCE_DIR}/command_steps.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/file_commands.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/training_commands.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/recall_commands.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/tool_commands.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/import_data_command.cpp
)
