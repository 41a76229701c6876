// A path field of a dialog page with its inherit button: the path of a control or calendar shown
// as text, and the text read back as a path.
#pragma once

class EditChCtrl;
class PathVar;

namespace ControlPathField {

// The path's text (empty for none) and whether the setting is the object's own.
void show(EditChCtrl& field, const PathVar* path, bool own);
// The field's text without surrounding blanks, as a path.
PathVar read(EditChCtrl& field);

} // namespace ControlPathField
