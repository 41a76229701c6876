// The modal choice of an object among the model's folders, frames and their objects, shown as
// a tree under a caption, starting at an object; OK and Cancel.
#pragma once

#include "platform/PlatformExport.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class KORVANT_PLATFORM_API ObjectSelectWindow {
public:
    struct Node {
        std::string name;
        // What the choice answers for it.
        std::string path;
        std::vector<Node> children;
    };

    // The path of the chosen node; none on Cancel, without a choice or when no window can be
    // shown. The node whose path is `start` starts chosen, its parents opened.
    static std::optional<std::string> choose(std::string_view caption, const Node& root,
                                             std::string_view start);
};
