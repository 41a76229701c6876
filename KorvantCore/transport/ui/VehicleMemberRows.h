// The settings of a transporter's dialog pages that its members of the same names read and
// write: each row a control of a page and a member, filled with the member's value and inherit
// state, and applied through the member, so that a refused value keeps the transporter's and
// its refusal's text is shown. A value set back to inherited follows the origin again.
#pragma once

#include <cstdint>
#include <functional>

class EditInterface;
class EditPushChCtrl;
class FieldPage;
class NwObj;
class TransientObject;
class Vehicle;

class VehicleMemberRows {
public:
    enum class Value { speed, acceleration, length, real, boolean, text, path };
    struct Row {
        int id;
        const char* member;
        Value value;
        std::uint32_t own;       // its own-value flag among the vehicle's flags
        std::uint8_t furtherOwn; // or among the further ones
        int control = -1;        // the control a path row shows
    };

    static void fill(Vehicle& vehicle, const Row& row, FieldPage& page);
    // Each apply answers the message number of the value refused, 0 when it was taken.
    static std::uint32_t apply(Vehicle& vehicle, const Row& row, FieldPage& page);
    // How a value set back to inherited follows its origin again, answering the message number
    // of a refusal or 0; empty when the value has no origin, so that it counts as own.
    using Inherit = std::function<std::uint32_t()>;
    // As above, for a value the transporter holds in a part of its own, such as its loading bay.
    static std::uint32_t apply(Vehicle& vehicle, const Row& row, FieldPage& page,
                               const Inherit& inherit);

    // The member's value as the method language reads it; whether it is set on the object
    // itself (always for one without origin). The other moving units' dialogs read and write
    // their members so too.
    static bool read(NwObj& object, const char* member, TransientObject& value);
    static double number(NwObj& object, const char* member);
    // Writes the member as the method language does; a refusal is shown with its text, and its
    // message number answered (0 when the value was taken).
    static std::uint32_t write(NwObj& object, const char* member, const TransientObject& value);
    // The text field of an edit or path row; null for another row or when it is not there.
    static EditInterface* textField(const Row& row, FieldPage& page);
    // An instance's path fields name objects from its frame; a class's from the class itself.
    static void linkPathField(Vehicle& vehicle, EditPushChCtrl& field);
};
