// A material copied on one page for pasting on another, kept for the whole program on the
// user-interface thread: a new copy replaces the one before.
#pragma once

#include "Korvant3D/Korvant3DExport.h"
#include "Korvant3D/scene/MaterialParameters.h"

#include <optional>

class KORVANT_3D_API MaterialClipboard {
public:
    // The copy the appearance pages of moving units share.
    static MaterialClipboard& appearance();
    // The copy the material pages share.
    static MaterialClipboard& materials();

    void copy(const MaterialParameters& material) { copied_ = material; }
    // Null while nothing was copied.
    const MaterialParameters* copied() const { return copied_ ? &*copied_ : nullptr; }
    void clear() { copied_.reset(); }

private:
    std::optional<MaterialParameters> copied_;
};
