// The dialog of a two-lane track: its Attributes (capacity, both lanes' lengths and locks,
// width, pitch, traffic side, destination lists), Failures, one Controls page for each lane,
// Statistics and User-defined pages. The header has no locks: each lane has its own on the
// Attributes page. The "Lane B" menu asks for lane B's lists.
#pragma once

#include "KorvantUI/objectdialogs/BlockDialog.h"

#include <cstdint>

class CControls;
class CTwoLaneTrackAttr;

class KORVANT_UI_API CNw2WayDialog : public BlockDialog {
public:
    static constexpr int templateId = 1232;
    static constexpr std::uint32_t controlsATitle = 1032;
    static constexpr std::uint32_t controlsBTitle = 1033;
    // Lane B's contents, forward, backward and exit blocking lists.
    static constexpr int actionLaneBContents = 255;
    static constexpr int actionLaneBForwardBlocking = 256;
    static constexpr int actionLaneBBackwardBlocking = 257;
    static constexpr int actionLaneBExitBlocking = 258;

    // Takes over one user of the link.
    explicit CNw2WayDialog(ObjLink* link);

    CTwoLaneTrackAttr* GetTwoLaneTrackAttrPage() const;
    // The Controls page of the lane becomes the active tab.
    void SelectControlsA();
    void SelectControlsB();

private:
    CControls* controlsA_;
    CControls* controlsB_;
};
