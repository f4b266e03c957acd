# SPDX-License-Identifier: GPL-3.0-or-later
# The view and its printing
target_sources(nalvor_shell PRIVATE
    ${CMAKE_CURRENT_SOURCE_DIR}/nalvor_view.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/map_accessible.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/view_printer.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/print_queue.cpp
)
