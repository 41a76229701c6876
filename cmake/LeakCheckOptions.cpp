// Compiled into every program built with the sanitizers. The pools poison the records they keep,
// free-list links and all, and LeakSanitizer skips poisoned memory unless told: the records a
// pool keeps, and what the call frames it keeps point at, would be reported as leaked.
// The runtime of this compiler takes a dynamic thread-local block that happens to start 16 bytes
// into a page for one with the header of glibc before 2.25 and reads the words before it as that
// block's bounds; the leak check's tracer then dies on them at the program's end, now and then,
// after every test passed. The blocks are left unwatched instead.
extern "C" const char* __lsan_default_options() {
    return "use_poisoned=1:intercept_tls_get_addr=0";
}
