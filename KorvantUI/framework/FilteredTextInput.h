// Text that reaches a one-line field other than by its keys, taken through the field's own
// filter of typed characters: the X11 primary selection pasted by a middle click, and what an
// input method commits.
#pragma once

#include "KorvantUI/KorvantUIExport.h"

#include <functional>
#include <optional>

class QInputMethodEvent;
class QLineEdit;
class QMouseEvent;
class QPoint;
class QString;

namespace FilteredTextInput {

using Insert = std::function<void(const QString& text)>;
using Pass = std::function<void(QInputMethodEvent& event)>;

// A middle-button release over an editable field, where the system keeps a selection: the
// field's selection is dropped and the selection's text goes to `insert`; on the text an input
// method composes, the click is the input method's instead. Answers whether it was such a
// release; any other release is the field's own.
KORVANT_UI_API bool pasteSelection(QLineEdit& field, const QMouseEvent& release,
                                   const Insert& insert);

// Where in the text an input method composes in the field a point lies, from 0 before its first
// character to its length after its last; none off that text or while nothing is composed.
KORVANT_UI_API std::optional<int> composingTextAt(QLineEdit& field, const QPoint& point);

// The event's committed text goes to `insert`, between the text it replaces and its new
// composing text, which `pass` hands to the field's own handling; an event that commits
// nothing, or one for a read-only field, goes to `pass` whole.
KORVANT_UI_API void deliverInputMethod(QLineEdit& field, QInputMethodEvent& event, const Pass& pass,
                                       const Insert& insert);

} // namespace FilteredTextInput
