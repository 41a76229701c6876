/*
 * Converts between a path object and the text of an edit field, in both directions.
 */
#include "KorvantCore/carriers/ui/ControlPathField.h"

#include "KorvantCore/util/PathVar.h"
#include "KorvantUI/framework/EditInterface.h"

#include <optional>
#include <string>

namespace ControlPathField {

void show(EditInterface& field, const PathVar* path, bool own) {
    // A null path and a path without text both show as an empty box.
    const std::optional<std::string> text = path ? path->getPath() : std::nullopt;
    field.WriteBoxString(text.value_or(std::string()).c_str());
    field.SetChangeFlag(own);
}

PathVar read(EditInterface& field) {
    std::string text;
    // Trimming happens before the text becomes a path.
    field.ReadBoxTrimmedString(text);
    PathVar path;
    path.assignText(text.c_str());
    return path;
}

} // namespace ControlPathField
