#include "KorvantCore/methods/MethodEditorWindows.h"

#include "KorvantCore/methods/EditorAssistance.h"
#include "KorvantCore/methods/MethodEditWindow.h"

#include <algorithm>

namespace {

MethodEditorWindows* installedWindows = nullptr;

} // namespace

MethodEditWindow::~MethodEditWindow() = default;

std::optional<MethodEditWindow::ObjectPath> MethodEditWindow::objectPathAt(int caret,
                                                                           bool oldSyntax) const {
    std::optional<EditorAssistance::PathAtCaret> split = EditorAssistance::pathBeforeCaret(
        plainText(), static_cast<std::size_t>(std::max(caret, 0)), oldSyntax);
    if (!split)
        return std::nullopt;
    return ObjectPath{std::move(split->path), std::move(split->prefix)};
}

MethodEditorWindows::~MethodEditorWindows() = default;

MethodEditorWindows* MethodEditorWindows::installed() {
    return installedWindows;
}

void MethodEditorWindows::install(MethodEditorWindows* windows) {
    installedWindows = windows;
}
