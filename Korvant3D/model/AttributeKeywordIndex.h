// A class's attribute indexes by the registered names of its settings, through which a stored
// attribute block finds the attribute it belongs to. Names compare exactly.
#pragma once

#include "Korvant3D/Korvant3DExport.h"

#include <string_view>
#include <unordered_map>

class KORVANT_3D_API AttributeKeywordIndex {
public:
    // The texts must live as long as the index; a name entered again takes the later index.
    void add(const char* const* names, int firstIndex, int count);
    // -1 for a name the class does not declare, and for none.
    int find(const char* name) const;

private:
    std::unordered_map<std::string_view, int> indexes_;
};
