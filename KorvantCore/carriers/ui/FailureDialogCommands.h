// The core's side of a failure profile's dialog: opened from the Failures page of the
// object's dialog (an open one brought to the front), filled from the profile, read back into
// it, and the profile made for a dialog removed again when that dialog is cancelled.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstdint>

class CFailureDialog;
class Failure;
class FailureManager;
class NwObj;
class TolvaneObject;

class KORVANT_CORE_API FailureDialogCommands {
public:
    // The object's failure profiles: a station's are its carrier's; null for an object
    // without.
    static FailureManager* failuresOf(TolvaneObject* object);

    // The dialog of the profile; null when its window cannot be made.
    static CFailureDialog* open(NwObj& object, std::int32_t index, bool isNew);
    // A code the dialog sent; nothing for a profile that is no longer there.
    static void onCommand(CFailureDialog& dialog, int code);
    // The dialogs follow their profiles when a manager removes or reorders them.
    static void install();

private:
    static void fill(const Failure& profile, CFailureDialog& dialog);
    static void apply(Failure& profile, CFailureDialog& dialog);
    static void applyAvailabilityForm(Failure& profile, CFailureDialog& dialog);
    // The object's open dialog shows its profiles again.
    static void refreshFailuresPage(NwObj& object);
};
