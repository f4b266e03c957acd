# SPDX-License-Identifier: GPL-3.0-or-later
# Writes a manual page from a template and the --help of the program it describes, so that the
# page says what the program built with it says. Run with cmake -P and:
#   PROGRAM   the program;  TEMPLATE  the page with @SYNOPSIS@, @DESCRIPTION@, @OPTIONS@ and
#   @ORDERS@ where the help goes;  OUTPUT  the page, gzip-compressed;  CONVERTER  help_to_roff.awk;
#   VERSION   the version the page names;  EMULATOR  what runs a program built for another
#   processor, its words joined by "|" (qemu-aarch64|-L|/usr/aarch64-linux-gnu), or nothing;
#   CROSSCOMPILING  whether the program is built for another processor.
# @ORDERS@ holds one subsection per order listed in the usage lines as "PROGRAM ORDER ...",
# each with that order's own --help.

string(REPLACE "|" ";" emulator "${EMULATOR}")

function(help_text result)
    execute_process(COMMAND ${emulator} ${PROGRAM} ${ARGN} --help
        OUTPUT_VARIABLE text ERROR_QUIET RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        if(CROSSCOMPILING AND NOT emulator)
            message(FATAL_ERROR "${PROGRAM} ${ARGN} --help failed: ${status}. The program is built "
                "for another processor: name an emulator such as qemu-user in "
                "CMAKE_CROSSCOMPILING_EMULATOR, or register one through binfmt_misc")
        endif()
        message(FATAL_ERROR "${emulator} ${PROGRAM} ${ARGN} --help failed: ${status}")
    endif()
    set(${result} "${text}" PARENT_SCOPE)
endfunction()

function(to_roff result help part)
    set(file ${OUTPUT}.help)
    file(WRITE ${file} "${help}")
    execute_process(COMMAND awk -v part=${part} -f ${CONVERTER} ${file}
        OUTPUT_VARIABLE roff RESULT_VARIABLE status)
    file(REMOVE ${file})
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "awk failed on the help of ${PROGRAM}")
    endif()
    string(STRIP "${roff}" roff)
    set(${result} "${roff}" PARENT_SCOPE)
endfunction()

help_text(help)
to_roff(SYNOPSIS "${help}" synopsis)
to_roff(DESCRIPTION "${help}" description)
to_roff(OPTIONS "${help}" options)

get_filename_component(name ${PROGRAM} NAME)
string(REGEX MATCHALL "\n  ${name} [a-z][a-z-]*" usages "${help}")
set(ORDERS "")
foreach(usage IN LISTS usages)
    string(REGEX REPLACE ".* " "" order "${usage}")
    help_text(order_help ${order})
    to_roff(order_roff "${order_help}" all)
    string(APPEND ORDERS ".SS ${order}\n${order_roff}\n")
endforeach()
string(STRIP "${ORDERS}" ORDERS)

# The date of the sources when the build is to be reproducible (SOURCE_DATE_EPOCH).
string(TIMESTAMP DATE "%Y-%m-%d" UTC)
configure_file(${TEMPLATE} ${OUTPUT}.page @ONLY)
# At the best compression and without the file's name and time, as Debian asks of manual pages.
execute_process(COMMAND gzip -9 --no-name --stdout ${OUTPUT}.page
    OUTPUT_FILE ${OUTPUT} RESULT_VARIABLE status)
file(REMOVE ${OUTPUT}.page)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "gzip failed on the manual page of ${PROGRAM}")
endif()
