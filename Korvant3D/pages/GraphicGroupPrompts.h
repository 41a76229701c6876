// The dialog by which a page asks the user for one of a list of graphic group names, with a
// prompt of the page's; the engine's dialogs hand it in when they start. Without it the pages
// ask nothing and their commands that need a name do nothing.
#pragma once

#include "Korvant3D/Korvant3DExport.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class KORVANT_3D_API GraphicGroupPrompts {
public:
    // The chosen name (UTF-8); none on Cancel.
    using ChooseName = std::optional<std::string> (*)(const std::vector<std::string>& names,
                                                      std::uint32_t promptTextId);

    static void setChooseName(ChooseName choose) { chooseName_ = choose; }
    // None when no dialog was handed in or the user cancelled.
    static std::optional<std::string> chooseName(const std::vector<std::string>& names,
                                                 std::uint32_t promptTextId) {
        return chooseName_ ? chooseName_(names, promptTextId) : std::nullopt;
    }

private:
    static inline ChooseName chooseName_ = nullptr;
};
