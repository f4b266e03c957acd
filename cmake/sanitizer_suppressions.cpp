// SPDX-License-Identifier: GPL-3.0-or-later
// LeakSanitizer reads these at start-up in every sanitized program. Fontconfig's configuration
// parser leaks a few hundred bytes for a user whose caches start empty; Qt 6.8's
// QGenericUnixServices leaves the objects of its D-Bus call unfreed at the end of a program, and
// libdbus a buffer of that call. The leaks are the system libraries', not ours, and
// would otherwise end the run with an error. The list of suppressions used stays off standard
// error, which the tests compare exactly.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n"
           "leak:QGenericUnixServices\n"
           "leak:libdbus-1.so\n";
}

extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }
