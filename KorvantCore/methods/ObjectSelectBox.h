// The object selection that a method opens, as the kernel reaches it. The windows install it
// at the core's start-up; while none is installed (a batch host, a model test) none shows.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <optional>
#include <string>

class NwObj;

class KORVANT_CORE_API ObjectSelectBox {
public:
    virtual ~ObjectSelectBox();

    // The modal selection under the caption, starting at the object (the model's root when
    // none): the path chosen, none when cancelled.
    virtual std::optional<std::string> choose(const std::string& caption, NwObj* start) = 0;

    // The installed selection, or null.
    static ObjectSelectBox* installed();
    // The caller keeps the selection alive while it is installed; null removes it.
    static void install(ObjectSelectBox* box);
};
