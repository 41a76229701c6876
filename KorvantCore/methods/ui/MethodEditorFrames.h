// The method editors' windows: a method core opens in an editor frame of the main window's
// document area.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/methods/MethodEditorWindows.h"

class CMethodEditCtrlView;

class KORVANT_CORE_API MethodEditorFrames final : public MethodEditorWindows {
public:
    bool open(MethodCore& core, std::optional<std::pair<int, int>> size) override;
    void methodApplied(MethodCore& core) override;
    void editorClosed(MethodCore& core) override;

    // The view was made: the core left for it takes it as its editor's window.
    static void viewCreated(CMethodEditCtrlView& view);

    // The method editors' windows from now on.
    static void install();
};
