// The usual edit menu of a one-line field whose Paste goes through the field's own filter of
// typed characters, as its Paste key does, instead of inserting the clipboard's text unchecked.
#pragma once

#include "KorvantUI/KorvantUIExport.h"

#include <functional>

class QLineEdit;
class QMenu;

namespace FilteredEditMenu {

// The caller owns the menu.
KORVANT_UI_API QMenu* create(QLineEdit& field, std::function<void()> paste);

} // namespace FilteredEditMenu
