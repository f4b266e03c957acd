nalvor_add_test(run_cycle_test SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/run_cycle_test.cpp
    LIBS nalvor_shell)
nalvor_add_test(shell_tone_test SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/shell_tone_test.cpp
    LIBS nalvor_shell)
nalvor_add_test(shell_driver_test QT SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/shell_driver_test.cpp
    LIBS nalvor_shell)
nalvor_add_test(shell_main_frame_test QT
    SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/shell_main_frame_test.cpp LIBS nalvor_shell)
