// Built into the sanitizer build only: what LeakSanitizer is to leave out,
// whether the program runs under ctest or is started by hand. Only leaks
// inside the system's libraries belong here; a leak of Plomix's own code is a
// fault to fix.
//
// LeakSanitizer calls these at the start, in place of its own empty ones.

// Under the X11 platform Qt talks to the session bus, and libdbus keeps one
// read buffer of about 1 KiB for the life of the process. The library is
// built without frame pointers, so the trace ends inside it and only the
// library can be named.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }

// Suppressions used are listed at every exit otherwise, leaks or none.
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }
