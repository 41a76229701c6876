// What the dialogs of the fluid objects do alike: the header's locks and "Failed", the Failures
// page of the object's own failure profiles, the set-up time on the Times page, the shift
// calendar and the shares of the operating states on the fluid Statistics page, each filled
// from the object and applied back; and how their fields take a value and show a refusal.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstdint>
#include <string>

class BlockDialog;
class CFluidStat;
class EditChCtrl;
class EditInterface;
class NwFluidObj;
class NwObj;
class PathVar;
class TransientObject;
class ZYQ_TableString;

class KORVANT_CORE_API FluidObjDialog {
public:
    static constexpr int actionApply = -2;
    static constexpr int actionFill = -3;

    static void fill(NwFluidObj& object, BlockDialog& dialog);
    static void apply(NwFluidObj& object, BlockDialog& dialog);
    // The View menu's "&Contents": the object's material in a one-column table of its own.
    static constexpr int actionContents = 114;

    // The Failures page's buttons and "&Contents"; false for another action.
    static bool onAction(NwFluidObj& object, int code, BlockDialog& dialog);
    // A read-only table named by the object's path whose one cell holds the material, in a
    // window of its own.
    static void showContents(const NwObj& object, const ZYQ_TableString& material);

    static void fillShiftCalendar(NwFluidObj& object, EditInterface& field);
    static void applyShiftCalendar(NwFluidObj& object, EditInterface& field);

    // "Working:" to "Unplanned:" and the occupation rows from the object's statistics members
    // up to now; a row whose member the object does not have is left alone.
    static void fillStateShares(NwObj& object, CFluidStat& page);

    // The number into the field with whether it is the object's own; nothing without a field.
    static void writeNumber(EditChCtrl* field, double value, bool own);
    // The member as the method language reads it; false when the object has no such member.
    static bool readMember(NwObj& object, const char* member, TransientObject& value);
    // The trimmed path text of the field into `text`; true when it differs from the path held
    // or the path is not held as the object's own, so that the object takes it.
    static bool typedPath(EditInterface& field, const PathVar* held, bool heldOwn,
                          std::string& text);
    // The refusal of a value in an error box, naming the object that refused when given;
    // nothing for 0.
    static void showRefusal(std::uint32_t message, const NwObj* named = nullptr);
};
