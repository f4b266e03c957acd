nalvor_add_test(view_test SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/view_widget_test.cpp
    LIBS nalvor_shell QT)
# The shared Qt test main creates a QApplication.
find_package(Qt6 REQUIRED COMPONENTS Widgets)
nalvor_add_test(view_painter_surface_test
    SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/view_painter_surface_test.cpp
    LIBS nalvor_paint Qt6::Widgets QT)
nalvor_add_test(view_partial_paint_test
    SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/view_partial_paint_test.cpp
    LIBS nalvor_paint Qt6::Widgets QT)
