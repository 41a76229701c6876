// A path field of a dialog page with its inherit button: the path of a control or calendar shown
// as text, and the text read back as a path.
#pragma once

class EditInterface;
class PathVar;

namespace ControlPathField {

// The path's text (empty for none) and whether the setting is the object's own.
void show(EditInterface& field, const PathVar* path, bool own);
// The field's text without surrounding blanks, as a path.
PathVar read(EditInterface& field);

} // namespace ControlPathField
