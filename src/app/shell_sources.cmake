target_sources(nalvor_shell PRIVATE
    # What drives the run cycle
    ${CMAKE_CURRENT_SOURCE_DIR}/run_cycle_driver.cpp
    # The window's services: dialogs, messages, repaints and the tone
    ${CMAKE_CURRENT_SOURCE_DIR}/qt_shell_ui.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/qt_sound.cpp
    # Application, document, main window and resources
    ${CMAKE_CURRENT_SOURCE_DIR}/nalvor_app.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/nalvor_doc.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/main_frame.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/lock_indicators.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/about_dialog.cpp
)

add_executable(nalvor ${CMAKE_CURRENT_SOURCE_DIR}/main.cpp)
target_link_libraries(nalvor PRIVATE nalvor_shell)
