// Mesa keeps driver state that it frees at no point before the process ends; LeakSanitizer would
// report it in every program that makes a GL context. Only leaks from Mesa's own libraries are
// suppressed. Linked as an object, so that the program's LeakSanitizer reads it.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:swrast_dri.so\nleak:libEGL_mesa.so\nleak:libGLX_mesa.so\nleak:libglapi.so\n"
           "leak:libLLVM\n";
}
