// The members of a display panel, which the method language reaches as sub-members of the
// object's member "DisplayPanel".
#include "KorvantCore/displays/DashboardElement.h"
#include "KorvantCore/displays/DisplayPanel.h"
#include "KorvantCore/objects/NwIcon.h"
#include "KorvantCore/registry/MemberRows.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace DisplayPanelMember {
// Both spellings of a member share one id, so "Width" and "Breite" both arrive as 4 and readMember
// and writeMember need not know the language.
enum Id : std::int32_t {
    active = 1,
    x = 2,
    y = 3,
    width = 4,
    height = 5,
    borderColor = 6,
    backgroundColor = 7,
    getElements = 8,
    setElements = 9,
    setValue = 10,
};
using namespace MemberRows;

// clang-format off
constinit const MemberRow rows[] = {
    member(active, "Active", english, dtBoolean).writable().in(categoryAnimation),
    member(active, "Aktiv", german, dtBoolean).writable().in(categoryAnimation),
    member(x, "X", both, dtInteger).writable().in(categoryAnimation),
    member(y, "Y", both, dtInteger).writable().in(categoryAnimation),
    member(width, "Width", english, dtInteger).writable().in(categoryAnimation),
    member(width, "Breite", german, dtInteger).writable().in(categoryAnimation),
    member(height, "Height", english, dtInteger).writable().in(categoryAnimation),
    member(height, "Höhe", german, dtInteger).writable().in(categoryAnimation),
    member(borderColor, "BorderColor", english, dtInteger).writable().in(categoryAnimation),
    member(borderColor, "Rahmenfarbe", german, dtInteger).writable().in(categoryAnimation),
    member(backgroundColor, "BackgroundColor", english, dtInteger).writable().in(categoryAnimation),
    member(backgroundColor, "Hintergrundfarbe", german, dtInteger).writable().in(categoryAnimation),
    member(getElements, "getElements", english, dtVoid).in(categoryAnimation).args({dtTable}, 1).help("Table:table"),
    member(getElements, "holeElemente", german, dtVoid).in(categoryAnimation).args({dtTable}, 1).help("Tabelle:table"),
    member(setElements, "setElements", english, dtBoolean).method().in(categoryAnimation).args({dtTable}, 1).help("Table:table"),
    member(setElements, "setzeElemente", german, dtBoolean).method().in(categoryAnimation).args({dtTable}, 1).help("Tabelle:table"),
    member(setValue, "setValue", english, dtVoid).method().in(categoryAnimation).args({dtInteger, dtString}, 2).help("Row:integer, NewValue:string"),
    member(setValue, "setzeWert", german, dtVoid).method().in(categoryAnimation).args({dtInteger, dtString}, 2).help("Zeile:integer, NeuerWert:string"),
    endOfRows(DisplayPanel::members),
};
// clang-format on
} // namespace DisplayPanelMember

// The rows end with a reference to this table and the table refers to the rows; constinit on both
// settles this at compile time, so no start-up order matters.
constinit MemberTable DisplayPanel::members("DisplayPanel", DisplayPanelMember::rows);

namespace {

namespace M = DisplayPanelMember;

// The fraction is cut off and the range is held: 3.9 gives 3, and 1e12 gives 2147483647.
std::int32_t integerOf(const TransientObject& value) {
    const double number = value.numericValue();
    // A NaN passes through std::clamp unchanged, and casting it to an integer is undefined.
    if (std::isnan(number))
        return 0;
    // Clamped while still a double, since casting a number beyond the 32-bit range is undefined.
    return static_cast<std::int32_t>(std::clamp(number,
                                                double(std::numeric_limits<std::int32_t>::min()),
                                                double(std::numeric_limits<std::int32_t>::max())));
}

// Held within 16 bits before narrowing: 40000 becomes 32767, where the bare cast would wrap it to
// -25536.
std::int16_t coordinateOf(const TransientObject& value) {
    return static_cast<std::int16_t>(std::clamp(integerOf(value), -32768, 32767));
}

// Sizes above 254 become 255; negative ones 0.
std::uint8_t extentOf(const TransientObject& value) {
    // 300 is held at 255; the cast alone would keep its low byte, 44.
    return static_cast<std::uint8_t>(std::clamp(integerOf(value), 0, 255));
}

} // namespace

// Redraws the icon's panel and then, by recursion, those of the icons derived from it. A
// derivative that is no icon is passed over together with whatever derives from it.
void DisplayPanel::redrawPanels(NwIcon& icon) {
    icon.redrawDisplayPanel();
    for (std::int32_t i = icon.derivativeCount(); i-- > 0;)
        if (NwObj* derived = icon.derivativeAt(i); derived->isKindOf(NwIcon::Class()))
            redrawPanels(static_cast<NwIcon&>(*derived));
}

// The three methods are picked out by id before the request's mode is looked at; for the plain
// attributes that remain, the mode decides between writeMember and readMember.
bool DisplayPanel::accessMember(MemberAccess& request, NwIcon& icon) {
    return members.accessMember(
        request,
        [&](std::int32_t id) {
            if (id == DisplayPanelMember::setValue)
                setValueMember(request, icon);
            else if (id == DisplayPanelMember::getElements)
                getElementsMember(request);
            else if (id == DisplayPanelMember::setElements)
                setElementsMember(request, icon);
            else if (request.mode == MemberAccess::assignment)
                writeMember(id, *request.assigned, icon);
            else
                readMember(id, request);
            return true;
        },
        [] { return false; });
}

void DisplayPanel::readMember(std::int32_t id, MemberAccess& request) const {
    TransientObject& result = *request.result;
    Flag local = activeLocal;
    switch (id) {
    case M::active:
        result.setBoolean(isActive());
        break;
    case M::x:
    case M::y:
        result.setInteger(id == M::x ? x_ : y_);
        local = positionLocal;
        break;
    case M::width:
    case M::height:
        result.setInteger(id == M::width ? width_ : height_);
        local = sizeLocal;
        break;
    case M::borderColor:
        result.setInteger(static_cast<std::int32_t>(frameColor_));
        local = frameColorLocal;
        break;
    // Only backgroundColor is left here, because accessMember sends the three methods elsewhere.
    default:
        result.setInteger(static_cast<std::int32_t>(bgColor_));
        local = bgColorLocal;
        break;
    }
    // 1 when the panel has this value of its own, else 0. X and Y answer alike since they share
    // one flag, and so do width and height.
    request.ownership = (flags_ & local) ? 1 : 0;
}

// Marks the value's group as local, stores the converted value and passes it on to the
// derivatives, with a redraw on either side of the change.
void DisplayPanel::writeMember(std::int32_t id, const TransientObject& value, NwIcon& icon) {
    // The panel is erased where it stood.
    redrawPanels(icon);
    switch (id) {
    case M::active:
        // Set even when the value stays the same: writing the inherited value makes it the panel's
        // own.
        flags_ |= activeLocal;
        if (value.getBoolean() != isActive())
            setActive(value.getBoolean(), icon);
        break;
    case M::x:
    case M::y:
        // Writing X also makes Y local, with the value Y has at that moment.
        flags_ |= positionLocal;
        (id == M::x ? x_ : y_) = coordinateOf(value);
        break;
    case M::width:
    case M::height:
        flags_ |= sizeLocal;
        (id == M::width ? width_ : height_) = extentOf(value);
        break;
    case M::borderColor:
        flags_ |= frameColorLocal;
        frameColor_ = static_cast<Color>(integerOf(value));
        break;
    default:
        flags_ |= bgColorLocal;
        bgColor_ = static_cast<Color>(integerOf(value));
        break;
    }
    // Comes before the second redraw, which also covers the derived icons and would otherwise show
    // their previous values.
    icon.propagateToDerivatives();
    redrawPanels(icon);
}

void DisplayPanel::setValueMember(MemberAccess& request, NwIcon& icon) {
    const std::int32_t row = integerOf(*request.arguments[0]);
    // Rows count from 1: with three elements 1 to 3 pass, while 0 and 4 leave an error in the
    // result and the panel unchanged.
    if (row < 1 || static_cast<std::size_t>(row) > elements_.size()) {
        request.result->setErrorIdString(argumentOutOfRangeMessage, "1");
        return;
    }
    // The class's elements keep their texts.
    if (!(flags_ & elementsLocal))
        makeElementsLocal();
    // A null string empties the text instead of reaching setText.
    const char* text = request.arguments[1]->getString();
    elements_[static_cast<std::size_t>(row) - 1]->setText(text ? text : "");
    icon.propagateToDerivatives();
    redrawPanels(icon);
}

void DisplayPanel::getElementsMember(MemberAccess& request) const {
    if (List* table = request.arguments[0]->getList())
        getElements(*table);
    else
        request.result->setErrorId(notTableMessage);
}

void DisplayPanel::setElementsMember(MemberAccess& request, NwIcon& icon) {
    redrawPanels(icon);
    // On failure setElements has put its error into the result; returning here keeps true from
    // overwriting it and leaves the derivatives alone.
    if (!setElements(request.arguments[0]->getList(), *request.result, icon))
        return;
    request.result->setBoolean(true);
    icon.propagateToDerivatives();
    redrawPanels(icon);
}
