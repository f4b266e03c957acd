# SPDX-License-Identifier: GPL-3.0-or-later
# A fontconfig file that sees only the fonts of the font packages that the Debian package
# depends on, as a minimal system with the package installed would: the folders of their
# font files, the system's matching rules, and a cache in the test process's own home.
file(READ ${CMAKE_SOURCE_DIR}/debian/control control)
string(REGEX MATCHALL "fonts-[a-z0-9-]+" font_packages "${control}")
list(REMOVE_DUPLICATES font_packages)
set(font_folders "")
foreach(package IN LISTS font_packages)
    execute_process(COMMAND dpkg-query -L ${package} OUTPUT_VARIABLE files
        RESULT_VARIABLE status ERROR_QUIET)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "${package}, a dependency of the package, is not installed "
            "(scripts/deps.sh installs it)")
    endif()
    string(REGEX MATCHALL "[^\n]+\\.[ot]tf" font_files "${files}")
    foreach(font IN LISTS font_files)
        get_filename_component(folder ${font} DIRECTORY)
        list(APPEND font_folders ${folder})
    endforeach()
endforeach()
list(REMOVE_DUPLICATES font_folders)
set(NALVOR_PACKAGE_FONT_DIRS "")
foreach(folder IN LISTS font_folders)
    string(APPEND NALVOR_PACKAGE_FONT_DIRS "  <dir>${folder}</dir>\n")
endforeach()
set(NALVOR_PACKAGE_FONTS_CONF ${CMAKE_CURRENT_BINARY_DIR}/package_fonts.conf)
configure_file(${CMAKE_CURRENT_SOURCE_DIR}/package_fonts.conf.in ${NALVOR_PACKAGE_FONTS_CONF}
    @ONLY)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
    ${CMAKE_SOURCE_DIR}/debian/control)
