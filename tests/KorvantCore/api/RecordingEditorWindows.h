// Method editors opened into one recorded window, as the editor frames would open them.
#pragma once

#include "KorvantCore/methods/MethodCore.h"
#include "KorvantCore/methods/MethodEditorWindows.h"
#include "tests/KorvantCore/methods/RecordingEditWindow.h"

#include <optional>
#include <utility>

class RecordingEditorWindows final : public MethodEditorWindows {
public:
    RecordingEditorWindows() { MethodEditorWindows::install(this); }
    // The opened core was handed this object's window, so it must forget its editor while the
    // window member still exists; members go only after this body. A core opened here must
    // therefore outlive the recorder.
    ~RecordingEditorWindows() override {
        if (opened)
            opened->forgetEditor();
        MethodEditorWindows::install(nullptr);
    }
    RecordingEditorWindows(const RecordingEditorWindows&) = delete;
    RecordingEditorWindows& operator=(const RecordingEditorWindows&) = delete;

    bool open(MethodCore& core, std::optional<std::pair<int, int>>) override {
        opened = &core;
        core.onEditorCreate(window);
        return true;
    }
    void methodApplied(MethodCore&) override {}
    void editorClosed(MethodCore&) override {}

    // Holds the core of the latest open and does not own it; null until the first.
    MethodCore* opened = nullptr;
    RecordingWindow window;
};
