# SPDX-License-Identifier: GPL-3.0-or-later
# Warnings everywhere; no fused multiply-add, so that every rounding is the one the code says
# and results do not depend on the machine.
add_compile_options(-Wall -Wextra -ffp-contract=off)
# The presets, and with them CI, make every warning an error, so that the count stays at zero;
# a build for a distribution keeps them warnings, as its newer compilers may find new ones.
option(NALVOR_WERROR "Treat compiler warnings as errors" OFF)
if(NALVOR_WERROR)
    add_compile_options(-Werror)
endif()
