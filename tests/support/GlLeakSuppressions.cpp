// Mesa keeps driver state that it frees at no point before the process ends; LeakSanitizer would
// report it in every program that makes a GL context. Only leaks from Mesa's own libraries are
// suppressed, by library: the sanitizer finds no function names in Mesa's frames, so narrower
// patterns match nothing. Contexts and surfaces of ours left alive are caught by
// GlLiveObjectsCheck instead. Fontconfig, which finds the fonts of text display lists, keeps a
// cache that it never frees. Linked as an object, so that the program's LeakSanitizer reads it.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:swrast_dri.so\nleak:libEGL_mesa.so\nleak:libGLX_mesa.so\nleak:libglapi.so\n"
           "leak:libLLVM\nleak:libfontconfig.so\n";
}
