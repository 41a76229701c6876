// The comparison's window as the kernel reaches it. The links subsystem's windows install it at
// the core's start-up; while none is installed (a batch host, a model test) a comparison
// leaves its tree for the facade and shows nothing.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <string>

class KORVANT_CORE_API CompTreeWindows {
public:
    virtual ~CompTreeWindows();

    // A new window for ComparisonTree's tree, with both models' paths and versions (major,
    // minor, patch); an open one closes first.
    virtual void show(const std::u16string& comparedPath, const std::u16string& currentPath,
                      const int (&comparedVersion)[3], const int (&currentVersion)[3]) = 0;
    // Closes the window, which frees the tree.
    virtual void close() = 0;

    // The installed window, or null.
    static CompTreeWindows* installed();
    // The caller keeps the window alive while it is installed; null removes it.
    static void install(CompTreeWindows* windows);
};
