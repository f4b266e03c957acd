nalvor_add_test(view_test SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/view_widget_test.cpp
    LIBS nalvor_shell QT)
