// The dialog of a mixer: its Attributes, Times, Failures, Controls, Statistics, Importer and
// User-defined pages in rows of tabs, with both locks. Of the times the processing, set-up and
// recovery time apply; the Statistics page adds the throughput and how long it stood empty.
#pragma once

#include "KorvantUI/objectdialogs/BlockDialog.h"

class CNwMixerAttr;
class CNwMixerControls;

class KORVANT_UI_API CNwMixerDialog : public BlockDialog {
public:
    static constexpr int templateId = 3818;

    // Takes over one user of the link.
    explicit CNwMixerDialog(ObjLink* link);
    CNwMixerAttr* GetMixerAttrPage() const;
    CNwMixerControls* GetMixerControlsPage() const;

protected:
    void OnInitDialog() override;
};
