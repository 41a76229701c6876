// The dialogs by which a page asks the user for one of a list of graphic group names, with a
// prompt of the page's, and for a new graphic group; the engine's dialogs hand them in when they
// start. Without them the pages ask nothing and their commands that need an answer do nothing.
#pragma once

#include "Korvant3D/Korvant3DExport.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class GraphObject;

class KORVANT_3D_API GraphicGroupPrompts {
public:
    // A group the user asked for: its name (UTF-8) and its flags.
    struct NewGroup {
        std::string name;
        bool internal = false;
        bool locked = false;
        bool visible = true;
    };
    // The group the user describes for the object, with a name none of the names has; none on
    // Cancel.
    using CreateGroup = std::optional<NewGroup> (*)(GraphObject* object,
                                                    const std::vector<std::string>& names);

    // The chosen name (UTF-8); none on Cancel.
    using ChooseName = std::optional<std::string> (*)(const std::vector<std::string>& names,
                                                      std::uint32_t promptTextId);

    static void setChooseName(ChooseName choose) { chooseName_ = choose; }
    // None when no dialog was handed in or the user cancelled.
    static std::optional<std::string> chooseName(const std::vector<std::string>& names,
                                                 std::uint32_t promptTextId) {
        return chooseName_ ? chooseName_(names, promptTextId) : std::nullopt;
    }

    static void setCreateGroup(CreateGroup create) { createGroup_ = create; }
    static std::optional<NewGroup> createGroup(GraphObject* object,
                                               const std::vector<std::string>& names) {
        return createGroup_ ? createGroup_(object, names) : std::nullopt;
    }

private:
    static inline ChooseName chooseName_ = nullptr;
    static inline CreateGroup createGroup_ = nullptr;
};
