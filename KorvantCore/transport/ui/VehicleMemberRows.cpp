/*
 * Moves one dialog row at a time between a page control and a transporter's member. Filling reads
 * the member with its own-or-inherited state and writes both to the control. Applying reads the
 * member first, parses the control with that held value as its starting point, then inherits,
 * writes or does nothing, depending on the control's flag and on whether the value changed. Path
 * rows take their held value from the vehicle's control instead of the member, though a changed
 * path is still written through the member. Numbers use 0 for "no refusal", so a missing control
 * also answers 0.
 */
#include "KorvantCore/transport/ui/VehicleMemberRows.h"

#include "KorvantCore/objects/ui/PathFieldContext.h"
#include "KorvantCore/registry/ZYQ_TableString.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/transport/Vehicle.h"
#include "KorvantCore/util/MessageBox.h"
#include "KorvantCore/util/PathVar.h"
#include "KorvantCore/util/ui/DialogFields.h"
#include "KorvantUI/framework/CheckChCtrl.h"
#include "KorvantUI/framework/EditChCtrl.h"
#include "KorvantUI/framework/EditPushChCtrl.h"
#include "KorvantUI/objectdialogs/FieldPage.h"

#include <cmath>
#include <limits>
#include <optional>
#include <string>

namespace {

// The speed as the edit fields take it: infinite for -1.
double fieldSpeed(double memberSpeed) {
    // Any negative speed counts as infinite, so -1 becomes infinity while 2.5 stays 2.5.
    return memberSpeed < 0 ? std::numeric_limits<double>::infinity() : memberSpeed;
}

// The value the row's control holds into `typed`, as the member takes it; a field that still
// shows the held value gives that value unchanged. False when the control is not there.
bool typedVehicleValue(const VehicleMemberRows::Row& row, FieldPage& page,
                       const TransientObject& held, bool& own, TransientObject& typed) {
    if (row.value == VehicleMemberRows::Value::boolean) {
        CheckChCtrl* box = page.check(row.id);
        if (!box)
            return false;
        bool on = false;
        box->ReadChBox(on, own);
        typed.setBoolean(on);
        return true;
    }
    EditInterface* field = VehicleMemberRows::textField(row, page);
    if (!field)
        return false;
    own = field->GetChangeFlag();
    double number = held.numericValue();
    bool changed = false;
    switch (row.value) {
    case VehicleMemberRows::Value::speed:
        number = fieldSpeed(number);
        field->ReadChBoxSpeedOrMinus1_2(number, nullptr);
        // Reverses fieldSpeed: infinity is only the field's form, and the member gets the
        // vehicle's own constant for it.
        typed.setSpeed(std::isinf(number) ? Vehicle::infiniteSpeed : number);
        break;
    case VehicleMemberRows::Value::acceleration:
        field->ReadChBoxAcceleration2(number, nullptr);
        typed.setAcceleration(number);
        break;
    case VehicleMemberRows::Value::length:
        field->ReadChBoxLength(number, changed);
        typed.setLength(number);
        break;
    case VehicleMemberRows::Value::real:
        field->ReadChBoxDouble2(number, nullptr);
        typed.setNumber(TransientObject::kindReal, number);
        break;
    // Text and path rows both end here as trimmed text; the number taken from the held value plays
    // no part for them.
    default: {
        std::string text;
        field->ReadBoxTrimmedString(text);
        typed.setString(text.c_str());
        break;
    }
    }
    return true;
}

// Numbers are compared exactly, without tolerance. That works because an untouched field hands
// back the held number itself and not one parsed from its rounded display. A null string equals an
// empty one. Path rows are compared by apply through pathText and do not come here.
bool sameVehicleValue(const TransientObject& typed, const TransientObject& held,
                      VehicleMemberRows::Value value) {
    switch (value) {
    case VehicleMemberRows::Value::boolean:
        return typed.getBoolean() == held.getBoolean();
    case VehicleMemberRows::Value::text: {
        const char* shown = typed.getString();
        const char* stored = held.getString();
        return std::string(shown ? shown : "") == std::string(stored ? stored : "");
    }
    default:
        return typed.numericValue() == held.numericValue();
    }
}

// A missing control and one without a path both give the empty text, so clearing an already empty
// field is no change.
std::string pathText(const PathVar* path) {
    const std::optional<std::string> text = path ? path->getPath() : std::nullopt;
    return text.value_or(std::string());
}

} // namespace

EditInterface* VehicleMemberRows::textField(const Row& row, FieldPage& page) {
    if (row.value == Value::path)
        return page.path(row.id);
    return page.edit(row.id);
}

void VehicleMemberRows::linkPathField(Vehicle& vehicle, EditPushChCtrl& field) {
    if (vehicle.isClass())
        PathFieldContext::unlink(field);
    else
        PathFieldContext::linkToFrame(vehicle, field);
}

bool VehicleMemberRows::read(NwObj& object, const char* name, TransientObject& value) {
    ZYQ_TableString member(name);
    MemberAccess request;
    request.result = &value;
    request.name = member.getEntry();
    object.accessMember(request);
    // Ownership is looked at after the access, which reports it in the request along with the
    // value.
    return request.ownership != 0 || !object.origin();
}

double VehicleMemberRows::number(NwObj& object, const char* name) {
    TransientObject value;
    VehicleMemberRows::read(object, name, value);
    return value.numericValue();
}

std::uint32_t VehicleMemberRows::write(NwObj& object, const char* name,
                                       const TransientObject& value) {
    TransientObject result;
    if (const char* refusal = MemberAccess::assignNamed(object, name, value, result))
        showMessageUtf8(refusal, buttonsOk, iconError);
    // The number comes from the result object, not from the refusal text, and counts only when the
    // result is an error.
    return result.getKind() == TransientObject::kindError ? result.getErrorNumber() : 0;
}

void VehicleMemberRows::fill(Vehicle& vehicle, const Row& row, FieldPage& page) {
    if (row.value == VehicleMemberRows::Value::path) {
        if (EditPushChCtrl* field = page.path(row.id)) {
            const auto control = static_cast<Vehicle::Control>(row.control);
            VehicleMemberRows::linkPathField(vehicle, *field);
            // Same rule as in read: without an origin there is nothing to inherit from, so the
            // path shows as own.
            DialogFields::writeBoxPathVar(*field, vehicle.ownsControl(control) || !vehicle.origin(),
                                          vehicle.control(control));
        }
        return;
    }
    TransientObject value;
    const bool own = VehicleMemberRows::read(vehicle, row.member, value);
    const double number = value.numericValue();
    if (row.value == VehicleMemberRows::Value::boolean) {
        if (CheckChCtrl* box = page.check(row.id))
            box->WriteChBox(value.getBoolean(), own);
        return;
    }
    EditChCtrl* field = page.edit(row.id);
    if (!field)
        return;
    switch (row.value) {
    case VehicleMemberRows::Value::speed:
        field->WriteChBoxSpeedOrMinus1(fieldSpeed(number), own);
        return;
    case VehicleMemberRows::Value::acceleration:
        field->WriteChBoxAcceleration(number, own);
        return;
    case VehicleMemberRows::Value::length:
        field->WriteChBoxLength(number, own);
        return;
    case VehicleMemberRows::Value::real:
        field->WriteBoxNumber(number);
        // The flag is set after the text, so it holds whatever writing the text did to it.
        field->SetChangeFlag(own);
        return;
    default: {
        const char* text = value.getString();
        field->WriteBoxString(text ? text : "");
        field->SetChangeFlag(own);
        return;
    }
    }
}

std::uint32_t VehicleMemberRows::apply(Vehicle& vehicle, const Row& row, FieldPage& page) {
    Inherit inherit;
    // Stays empty for a vehicle without origin, and the other apply then treats a cleared flag as
    // own. Capturing by reference is enough because the function is used only during the call
    // below.
    if (vehicle.origin())
        inherit = [&] { return vehicle.inheritSettings(row.own, row.furtherOwn); };
    return VehicleMemberRows::apply(vehicle, row, page, inherit);
}

// Decides between inheriting, writing and doing nothing. Say the member holds an inherited 1.5:
// marking the field as own and leaving 1.5 still writes it, because heldOwn is false and the value
// must become the vehicle's. If 1.5 was already own, nothing is written. Clearing the flag calls
// inherit only when the value was own before.
std::uint32_t VehicleMemberRows::apply(Vehicle& vehicle, const Row& row, FieldPage& page,
                                       const Inherit& inherit) {
    bool own = true;
    TransientObject held;
    // A path row leaves held empty here; its ownership and text are asked from the vehicle further
    // down.
    const bool heldOwn = row.value != VehicleMemberRows::Value::path &&
                         VehicleMemberRows::read(vehicle, row.member, held);
    TransientObject typed;
    if (!typedVehicleValue(row, page, held, own, typed))
        return 0;
    if (row.value == VehicleMemberRows::Value::path) {
        const auto control = static_cast<Vehicle::Control>(row.control);
        const bool ownPath = vehicle.ownsControl(control);
        if (!own && inherit)
            return ownPath ? inherit() : 0;
        const char* text = typed.getString();
        if (!ownPath || pathText(vehicle.control(control)) != (text ? text : ""))
            return VehicleMemberRows::write(vehicle, row.member, typed);
        return 0;
    }
    // With an empty inherit function a cleared flag falls through, and the field's value is
    // compared and written like an own one.
    if (!own && inherit)
        return heldOwn ? inherit() : 0;
    if (!heldOwn || !sameVehicleValue(typed, held, row.value))
        return VehicleMemberRows::write(vehicle, row.member, typed);
    return 0;
}
