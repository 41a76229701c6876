// The dialog of a dismantling station: its Attributes, Times, Set-Up, Failures, Controls,
// Statistics, Importer, Energy and User-defined pages, stacked in rows. Its Statistics page
// offers the blocking times where stations offer the waiting times.
#pragma once

#include "KorvantUI/objectdialogs/BlockDialog.h"

class CDismantleAttr;

class KORVANT_UI_API CNwDismantle_Dialog : public BlockDialog {
public:
    static constexpr int templateId = 1342;
    static constexpr std::uint32_t blockingTimesText = 1038;

    // Takes over one user of the link.
    explicit CNwDismantle_Dialog(ObjLink* link);
    CDismantleAttr* GetDismantleAttrPage() const;

protected:
    void OnInitDialog() override;
};
