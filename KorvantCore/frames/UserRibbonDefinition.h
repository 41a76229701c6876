// What a frame's user-defined ribbon tab shows: the tab's caption and, for each command of the
// tab in order, the caption text the ribbon makes its element from and the method the command
// runs. The frame owns it; the ribbon reads it while the tab shows it.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <string>
#include <string_view>
#include <vector>

class UserMenu;

class KORVANT_CORE_API UserRibbonDefinition {
public:
    struct Entry {
        std::u16string caption;
        std::string method;
    };
    // What an entry's caption makes of it: "" nothing, "#" ends the panel, "#text" opens a
    // panel named text, "-" a separator, anything else (also "##text") a button.
    enum class EntryKind { empty, endOfPanel, panel, separator, button };

    static EntryKind kindOf(std::u16string_view caption);
    // A caption computed from a formula: "?" or "#?" followed by at least one character.
    static bool isComputedCaption(std::u16string_view caption);

    // The menu's entries and title; the storage is reused.
    void rebuild(const UserMenu& menu);

    const std::u16string& caption() const { return caption_; }
    const std::vector<Entry>& entries() const { return entries_; }
    bool hasComputedCaptions() const { return hasComputedCaptions_; }

private:
    std::u16string caption_;
    std::vector<Entry> entries_;
    bool hasComputedCaptions_ = false;
};
