// The dialogs of plain time sequences: one a sequence at most, made on the sequence's link and
// placed in the middle of the screen, its start values written into their page (-3) and
// applied back (-2), the contents page's "Set Value" and "Sort" done on its table, destroyed
// when it closes (-4) or when its sequence goes.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/infoflow/PassiveTimeSequenceWindows.h"

class PassiveTimeSequenceDlg;
class TolvaneObject;

class KORVANT_CORE_API PassiveTimeSequenceDialog final : public PassiveTimeSequenceWindows {
public:
    bool openDialog(PassiveTimeSequence& sequence) override;
    void closeDialog(const PassiveTimeSequence& sequence) override;

    // The sequence's open dialog, or null.
    static PassiveTimeSequenceDlg* dialogOf(const PassiveTimeSequence& sequence);
    // An action of a sequence's dialog; nothing while the sequence has none open.
    static void onDialogEvent(TolvaneObject& object, int code);

    // The plain sequences' dialogs from now on.
    static void install();
};
