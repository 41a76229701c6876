// An entry of the method editor's completion list copied for the editor control, its texts
// wide; it stays valid when the list is rebuilt.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/api/VantrixAPI.h"

#include <string>

class PathExtensionList;
struct PathExtension;

class KORVANT_CORE_API VantrixAPI::PathExtensionUI {
public:
    PathExtensionUI() = default;
    PathExtensionUI(const PathExtensionUI&) = default;
    PathExtensionUI& operator=(const PathExtensionUI&) = default;
    // Out of line, so that the editor's library, which calls the record only through the
    // facade, needs nothing of the kernel's.
    virtual ~PathExtensionUI();

    virtual void set(const PathExtensionUI& other);
    virtual void set(const PathExtension& entry);
    // The entry at the index; a negative index empties the record.
    virtual void set(const PathExtensionList& list, int index);
    virtual bool isValid() const { return kind != 0; }
    virtual void invalidate();

    int kind = 0;
    std::u16string name;
    std::u16string displayText;
    int visible = 0;
    int extra = 0;
};
