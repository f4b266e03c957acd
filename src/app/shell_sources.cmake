# SPDX-License-Identifier: GPL-3.0-or-later
target_sources(nalvor_shell PRIVATE
    # What drives the run cycle
    ${CMAKE_CURRENT_SOURCE_DIR}/run_cycle_driver.cpp
    # The window's services: dialogs, messages, repaints and the tone
    ${CMAKE_CURRENT_SOURCE_DIR}/qt_shell_ui.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/sample_folder.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/pulse_sound.cpp
    # Application, document, main window and resources
    ${CMAKE_CURRENT_SOURCE_DIR}/nalvor_app.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/nalvor_doc.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/main_frame.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/message_pane.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/lock_indicators.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/learning_curve_dock.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/map_description_dock.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/history_bar.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/report_command.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/animation_command.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/about_dialog.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/application_icon.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/file_drop.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/window_command_line.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/user_guide.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/guide_window.cpp
)

add_executable(nalvor ${CMAKE_CURRENT_SOURCE_DIR}/main.cpp)
target_link_libraries(nalvor PRIVATE nalvor_shell)

# The application icon, from the file that is installed for the desktop.
set(nalvor_icon ${CMAKE_SOURCE_DIR}/packaging/org.nalvor.Nalvor.svg)
set_source_files_properties(${nalvor_icon} PROPERTIES QT_RESOURCE_ALIAS org.nalvor.Nalvor.svg)
qt_add_resources(nalvor_shell nalvor_icons PREFIX /icons FILES ${nalvor_icon})

# The installed samples, found from the installed program; and the version it prints.
file(RELATIVE_PATH nalvor_samples_from_program ${CMAKE_INSTALL_FULL_BINDIR}
    ${CMAKE_INSTALL_FULL_DATADIR}/nalvor/dat)
target_compile_definitions(nalvor_shell PRIVATE
    NALVOR_SAMPLES_FROM_PROGRAM="${nalvor_samples_from_program}" NALVOR_VERSION="${PROJECT_VERSION}")

# The user's guide: among the installed documents, or in the checkout of a program run from
# its build tree, both relative to the program so that the build does not depend on its path.
file(RELATIVE_PATH nalvor_documents_from_program ${CMAKE_INSTALL_FULL_BINDIR}
    ${CMAKE_INSTALL_FULL_DATAROOTDIR}/doc/nalvor)
file(RELATIVE_PATH nalvor_checkout_from_program ${CMAKE_CURRENT_BINARY_DIR} ${CMAKE_SOURCE_DIR})
target_compile_definitions(nalvor_shell PRIVATE
    NALVOR_DOCUMENTS_FROM_PROGRAM="${nalvor_documents_from_program}"
    NALVOR_CHECKOUT_FROM_PROGRAM="${nalvor_checkout_from_program}")
