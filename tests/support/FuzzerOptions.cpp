// Linked into the libFuzzer programs alone. The call-frame pool poisons its free frames, and
// LeakSanitizer skips poisoned memory unless told, so the stacks those frames keep would be
// reported as leaked after every input that ran code.
extern "C" const char* __lsan_default_options() {
    return "use_poisoned=1";
}
