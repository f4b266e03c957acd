# SPDX-License-Identifier: GPL-3.0-or-later
# The Qt-free layers compiled to WebAssembly with emcmake: no Qt, no AVX2, no tests.
if(NOT EMSCRIPTEN)
    message(FATAL_ERROR "NALVOR_BUILD_WEB builds with emscripten: emcmake cmake …")
endif()
# nlohmann/json is header-only: Debian's headers for it alone, since the rest of /usr/include
# is the host's C library and not emscripten's.
set(nalvor_json_include ${CMAKE_BINARY_DIR}/json-include)
file(MAKE_DIRECTORY ${nalvor_json_include})
file(CREATE_LINK /usr/include/nlohmann ${nalvor_json_include}/nlohmann SYMBOLIC)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${nalvor_json_include})
# The baseline kernels are SSE2, which emscripten carries out with WebAssembly's 128-bit
# vectors, lane for lane, with the same roundings.
add_compile_options(-msimd128 -msse2)
