// The dialog of a track: its Attributes (capacity, length, width and the destination lists),
// Times (recovery only), Failures, Controls (with the backward direction's rows below the
// entrance and "Sensors"), Exit, Statistics and User-defined pages, in one row of tabs.
#pragma once

#include "KorvantUI/objectdialogs/BlockDialog.h"

class CTrackAttr;

class KORVANT_UI_API CNw_WayDialog : public BlockDialog {
public:
    static constexpr int templateId = 1257;

    // Takes over one user of the link.
    explicit CNw_WayDialog(ObjLink* link);

    CTrackAttr* GetTrackAttrPage() const;

protected:
    void OnInitDialog() override;
};
