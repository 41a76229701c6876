// An edit field whose browse button leaves the browsing to its parent window: a click sends the
// parent the browse message (1025) with the field's control id, and the parent decides what to
// choose.
#pragma once

#include "KorvantUI/KorvantUIExport.h"
#include "KorvantUI/framework/CBaseEdit.h"

#include <cstdint>

class KORVANT_UI_API CBrowseButton : public CBaseEdit {
public:
    static constexpr int browseMessage = 1025;

    // What the parent of such a field answers the browse message with.
    class Receiver {
    public:
        virtual ~Receiver() = default;
        virtual long OnBrowseClicked(std::uintptr_t wParam, std::intptr_t lParam) = 0;
    };

    using CBaseEdit::CBaseEdit;

    // Sends the browse message with wParam 0 and the own id, when it has a parent.
    void OnBrowse() override;
};
