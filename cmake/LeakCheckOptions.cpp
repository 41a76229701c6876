// Compiled into every program built with the sanitizers. The pools poison the records they keep,
// free-list links and all, and LeakSanitizer skips poisoned memory unless told: the records a
// pool keeps, and what the call frames it keeps point at, would be reported as leaked.
extern "C" const char* __lsan_default_options() {
    return "use_poisoned=1";
}
