# Drawing with QPainter, without widgets, so that the command-line tool renders files with it.
add_library(nalvor_paint STATIC ${CMAKE_CURRENT_SOURCE_DIR}/painter_surface.cpp)
target_include_directories(nalvor_paint PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(nalvor_paint PUBLIC nalvor_core Qt6::Gui)

# The view
target_sources(nalvor_shell PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/nalvor_view.cpp)
target_link_libraries(nalvor_shell PUBLIC nalvor_paint)
