/*
 * Keeps one unowned pointer to the installed window maker, null until install sets it, and finds
 * the object path at a caret in an edit window's text.
 */
#include "KorvantCore/methods/MethodEditorWindows.h"

#include "KorvantBase/MethodObjectPath.h"
#include "KorvantCore/methods/MethodEditWindow.h"

#include <algorithm>

namespace {

MethodEditorWindows* installedWindows = nullptr;

} // namespace

MethodEditWindow::~MethodEditWindow() = default;

std::optional<MethodEditWindow::ObjectPath> MethodEditWindow::objectPathAt(int caret,
                                                                           bool oldSyntax) const {
    // Read as the editor control reads its own text.
    const std::u16string text = plainText();
    const MethodObjectPath reader(text, !oldSyntax);
    // A caret outside the text moves to its nearer end: with 10 characters, -3 becomes 0 and 40
    // becomes 10, which is still a valid place.
    const int place = std::clamp(caret, 0, static_cast<int>(text.size()));
    if (reader.hasString(place))
        return std::nullopt;
    MethodObjectPath::Split split = reader.parse(place);
    return ObjectPath{std::move(split.path), std::move(split.name)};
}

MethodEditorWindows::~MethodEditorWindows() = default;

MethodEditorWindows* MethodEditorWindows::installed() {
    return installedWindows;
}

void MethodEditorWindows::install(MethodEditorWindows* windows) {
    installedWindows = windows;
}
