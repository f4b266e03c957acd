// SPDX-License-Identifier: GPL-3.0-or-later
// LeakSanitizer reads these at start-up in every sanitized program. Fontconfig's configuration
// parser leaks a few hundred bytes for a user whose caches start empty; the leak is the system
// library's, not ours, and would otherwise end the run with an error. The list of suppressions
// used stays off standard error, which the tests compare exactly.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }
