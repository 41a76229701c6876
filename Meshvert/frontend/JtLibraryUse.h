// Counted use of the JT library around a translation: uses nest, and only the first starts and
// the last ends the library.
#pragma once

namespace meshvert {

void acquireJtLibrary();
// Without a use open, nothing.
void releaseJtLibrary();
int jtLibraryUseCount();

} // namespace meshvert
