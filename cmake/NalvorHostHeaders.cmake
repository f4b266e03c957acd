# SPDX-License-Identifier: GPL-3.0-or-later
# Header-only libraries that Debian installs once for every processor. A cross build's include
# path holds the target's C library, not the host's /usr/include, so each such library's folder
# alone is linked into a folder of the build, which goes on the include path.
set(NALVOR_HOST_HEADERS ${CMAKE_BINARY_DIR}/host-include)
file(MAKE_DIRECTORY ${NALVOR_HOST_HEADERS})
foreach(folder IN ITEMS nlohmann simde)
    if(EXISTS /usr/include/${folder})
        file(CREATE_LINK /usr/include/${folder} ${NALVOR_HOST_HEADERS}/${folder} SYMBOLIC)
    endif()
endforeach()
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${NALVOR_HOST_HEADERS})
