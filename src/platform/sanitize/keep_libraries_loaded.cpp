// Built into every program of the sanitizer build, and only there.
//
// LeakSanitizer looks for leaks when a program exits. By then the GL driver and
// SDL have unloaded the libraries they opened at run time (Mesa's driver, libGL),
// so memory those libraries still held through their own globals looks leaked,
// and its allocation stacks point into code that is no longer mapped: nothing
// can name them, and the suppressions for the driver cannot match. Unloading
// nothing keeps every library mapped until the check, where its memory is still
// reachable and its stacks carry its name.
//
// This definition takes the place of the C library's for every library of the
// process (the program's symbols are looked up first); the program exports it
// with --export-dynamic-symbol, so libraries opened at run time find it too.

#include <dlfcn.h>

int dlclose(void*) noexcept { return 0; }
