# The view
target_sources(nalvor_shell PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/nalvor_view.cpp)
