# SPDX-License-Identifier: GPL-3.0-or-later
if(NALVOR_SANITIZE)
    # Index checks on std::array as well, so that an index out of an inner dimension is caught.
    add_compile_definitions(_GLIBCXX_ASSERTIONS)
    add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined -fno-sanitize-recover=all)
    add_library(nalvor_sanitizer_suppressions OBJECT
        ${CMAKE_CURRENT_LIST_DIR}/sanitizer_suppressions.cpp)
    link_libraries(
        "$<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>:nalvor_sanitizer_suppressions>")
endif()
