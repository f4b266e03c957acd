# SPDX-License-Identifier: GPL-3.0-or-later
# Warnings everywhere; no fused multiply-add, so that every rounding is the one the code says
# and results do not depend on the machine.
add_compile_options(-Wall -Wextra -ffp-contract=off)
