// The dialog of an assembly station: its Attributes, Times, Set-Up, Failures, Controls, Exit,
// Statistics, Importer, Energy and User-defined pages, stacked in rows. The Statistics page
// lists the times the station waited for parts; units are not pulled in.
#pragma once

#include "KorvantUI/objectdialogs/BlockDialog.h"

#include <cstdint>

class CAssemblerAttr;

class KORVANT_UI_API CNwAssemblerDialog : public BlockDialog {
public:
    static constexpr int templateId = 1260;
    static constexpr std::uint32_t waitingTimesText = 1039;

    // Takes over one user of the link.
    explicit CNwAssemblerDialog(ObjLink* link);

    CAssemblerAttr* GetAssemblerAttrPage() const;

protected:
    void OnInitDialog() override;
};
