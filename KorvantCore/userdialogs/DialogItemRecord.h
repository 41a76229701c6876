// The values an item is made from: those of its "DE" block, or those a creation member or the
// dialog gives. Fields a type does not use stay at their defaults.
#pragma once

#include "KorvantCore/util/PathVar.h"

#include <cstdint>
#include <string>

// Every field has an initialiser, so that a designated initialiser may leave any out.
struct DialogItemRecord {
    std::uint8_t type = 0;
    std::string name{};
    std::string path{};
    std::string argument{};
    std::u16string caption{};
    std::int16_t x = 0;
    std::int16_t y = 0;
    std::int16_t width = 0;
    std::int16_t height = 0;
    bool sensitive = true;
    // The number the item was saved under and its origin's, 0 for none.
    std::uint32_t savedNumber = 0;
    std::uint32_t originNumber = 0;
    // "ValueInt": the selected entry or page.
    std::int32_t selection = 0;
    // "ValueActive".
    bool checked = false;
    // "infoGroup".
    std::int32_t groupId = 0;
    // "infoEditType" and "editMasking".
    std::int32_t editType = 1;
    bool masking = false;
    // "ValueImage" and "infoImage".
    std::string imageName{};
    // "ValuePath" and "infoPath": the table of a list view.
    PathVar tablePath{};
};
