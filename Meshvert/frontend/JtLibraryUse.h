// Counted use of the JT library around a translation: uses nest, and only the first starts and
// the last ends the library.
#pragma once

namespace meshvert {

void acquireJtLibrary();
// Without a use open, nothing.
void releaseJtLibrary();
int jtLibraryUseCount();

// A use of the JT library for a scope: it ends with the translation, however that ends.
class JtLibraryUse {
public:
    JtLibraryUse() { acquireJtLibrary(); }
    ~JtLibraryUse() { releaseJtLibrary(); }
    JtLibraryUse(const JtLibraryUse&) = delete;
    JtLibraryUse& operator=(const JtLibraryUse&) = delete;
};

} // namespace meshvert
