/*
 * Implements a two-state icon whose checked state and control method can each be owned locally or
 * inherited from an origin object. The ownership bits in own_ tie the code together: they decide
 * what gets copied from the origin, what is saved, and where a value change stops on its way down
 * the derivatives. Value changes from clicks, member assignment and the dialog meet in
 * valueChanged, which updates inheriting derivatives, swaps the icon, notifies observers and runs
 * the control. Control changes travel separately through passOnToDerivatives, which copies data
 * without those side effects.
 */
#include "KorvantCore/displays/NwCheckbox.h"

#include "KorvantBase/TextConversion.h"
#include "KorvantCore/api/Vantrix3dAPI.h"
#include "KorvantCore/broker/ControlMethod.h"
#include "KorvantCore/displays/DisplayStyle.h"
#include "KorvantCore/frames/DrawRecord.h"
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/methods/Method.h"
#include "KorvantCore/methods/MethodCore.h"
#include "KorvantCore/objects/ObjCommand.h"
#include "KorvantCore/registry/DataType.h"
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/registry/MemberRows.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "platform/ui/UiApplication.h"
#include "platform/ui/WindowMessage.h"

#include <cctype>
#include <string>
#include <string_view>

namespace NwCheckboxMember {
// Value starts at valueMemberId because valueChanged builds its observer notification from that
// same constant; control takes the next number.
enum Id : std::int32_t { value = NwCheckbox::valueMemberId, control };
using namespace MemberRows;

// clang-format off
constinit const MemberRow rows[] = {
    member(value, "Value", english, dtBoolean).observable().writable(),
    member(value, "Wert", german, dtBoolean).observable().writable(),
    member(control, "Control", english, dtMethod).writable(),
    member(control, "Steuerung", german, dtMethod).writable(),
    endOfRows(NwCheckbox::members),
};
// clang-format on
} // namespace NwCheckboxMember

namespace NwCheckboxKeyword {
// Ids start at 1 because readFrom treats 0 from the keyword lookup as "not one of ours".
enum Id : std::int32_t { value = 1, control };

constinit const KeywordRow rows[] = {
    {value, "checkboxValue"},
    {control, "checkboxControl"},
    {0, nullptr},
};
} // namespace NwCheckboxKeyword

constinit MemberTable NwCheckbox::members("NwCheckbox", NwCheckboxMember::rows);
constinit KeywordTable NwCheckbox::keywords("NwCheckbox", NwCheckboxKeyword::rows);

XQHRuntimeClass NwCheckbox::myXQHRuntimeClass = {&NwIcon::myXQHRuntimeClass, 0, 0, "NwCheckbox",
                                                 sizeof(NwCheckbox)};
std::int32_t NwCheckbox::classNumber = 0;

const ClassFactory::Registration NwCheckbox::factory = {
    "NwCheckbox", "NwCheckbox", [](int mode) -> NwObj* { return new NwCheckbox(nullptr, mode); }};

namespace {

constexpr std::string_view truePrefix = "true";
constexpr std::string_view falsePrefix = "false";
constexpr std::int32_t labelGap = 2;

// Only text is lowered, so prefix must already be lower case: "True_big" matches "true", but a
// prefix of "True" could match nothing.
bool startsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i])
            return false;
    return true;
}

} // namespace

// Without a template, every mode but modeCopy makes the object own both settings and select its
// default icon. With a template, both settings are copied in every mode and only ownership
// differs: a new class owns everything, a duplicate repeats the template's bits, and other modes
// leave own_ at its initial value.
NwCheckbox::NwCheckbox(NwCheckbox* templateObject, int mode) : NwIcon(templateObject, mode) {
    if (!templateObject) {
        if (mode != modeCopy) {
            own_ = ownAll;
            selectIconByNameId(iconNameId);
        }
        return;
    }
    checked_ = templateObject->checked_;
    control_ = templateObject->control_;
    if (mode == modeNewClass)
        own_ = ownAll;
    else if (mode == modeDuplicate)
        own_ = templateObject->own_;
}

const XQHRuntimeClass* NwCheckbox::getClass() const {
    return &myXQHRuntimeClass;
}

NwObj* NwCheckbox::cloneObject(int mode) {
    return new NwCheckbox(this, mode);
}

// Control content is counted only where it is owned, so an inherited control adds nothing to the
// derivative's figure.
std::size_t NwCheckbox::memUsage() const {
    return NwIcon::memUsage() + ((own_ & ownControl) ? control_.contentSize() : 0);
}

// Gives null when there is no origin or when it is not a checkbox; callers take null to mean there
// is nothing to inherit from.
NwCheckbox* NwCheckbox::originCheckbox() const {
    NwObj* from = origin();
    return from && from->isKindOf(Class()) ? static_cast<NwCheckbox*>(from) : nullptr;
}

void NwCheckbox::setValue(bool checked) {
    // Ownership is taken even if the value stays the same, so assigning the inherited value still
    // detaches this object from later changes in its origin.
    own_ |= ownValue;
    if (checked == checked_)
        return;
    checked_ = checked;
    valueChanged();
}

// Changes this object alone; the caller has to propagate afterwards, as accessCheckboxMember does.
void NwCheckbox::setControl(const TransientObject& value) {
    own_ |= ownControl;
    control_.assignValue(value);
}

NwCheckbox::DialogSettings NwCheckbox::dialogSettings() const {
    // Without a checkbox origin, both settings are reported as owned, whatever own_ holds.
    return {checked_, control_.getPath().value_or(""),
            originCheckbox() ? static_cast<std::uint8_t>(own_ & ownAll) : std::uint8_t{ownAll}};
}

void NwCheckbox::applyDialogSettings(const DialogSettings& wanted) {
    const NwCheckbox* from = originCheckbox();
    const std::uint8_t own = from ? wanted.own & ownAll : ownAll;
    // Replaces just the ownership bits covered by ownAll and keeps any others in own_.
    own_ = static_cast<std::uint8_t>((own_ & ~ownAll) | own);
    const bool before = checked_;
    if (own & ownControl)
        control_.assignText(wanted.control.c_str());
    if (own & ownValue)
        checked_ = wanted.checked;
    // Runs after the ownership bits are updated, so a setting the user has just given up falls
    // back to the origin's. If checked_ was true, ownership is dropped and the origin holds false,
    // checked_ becomes false here and the comparison below reports a change.
    if (from)
        takeUnownedFrom(*from);
    if (checked_ != before)
        valueChanged();
    propagateToDerivatives();
}

// Expects checked_ to be set already. Works depth first, so inheriting derivatives finish their
// icon, notification and control before this object does its own.
void NwCheckbox::valueChanged() {
    for (std::int32_t i = 0; i < derivativeCount(); ++i) {
        NwObj* derived = derivativeAt(i);
        if (!derived || !derived->isKindOf(Class()))
            continue;
        auto* box = static_cast<NwCheckbox*>(derived);
        // A derivative with its own value ends the descent on this branch; its derivatives inherit
        // from it, not from here.
        if (box->own_ & ownValue)
            continue;
        box->checked_ = checked_;
        box->valueChanged();
    }
    switchIcon();
    // The class number fills the upper 16 bits and the member id the lower ones: class 5 gives 5 *
    // 65536 + valueMemberId.
    notifyObservers((classNumber << 16) + valueMemberId);
    runControl();
}

// Finds the icon for the new state by swapping the prefix of the current name and keeping the
// rest: "True_big" becomes "false_big" when unchecked. A name with neither prefix leaves both the
// icon and the 3D display untouched.
void NwCheckbox::switchIcon() {
    if (!icons().hasCurrent())
        return;
    const std::string name = icons().currentIcon().name.getText();
    std::string_view rest;
    if (startsWithIgnoringCase(name, truePrefix))
        rest = std::string_view(name).substr(truePrefix.size());
    else if (startsWithIgnoringCase(name, falsePrefix))
        rest = std::string_view(name).substr(falsePrefix.size());
    else
        return;
    const std::string_view shown = checked_ ? truePrefix : falsePrefix;
    const std::string wanted = std::string(shown) + std::string(rest);
    // The prefixes are whole literals, so their data ends with a zero.
    showStateGroupIn3D(shown.data(), (checked_ ? falsePrefix : truePrefix).data());
    auto* frame = dynamic_cast<Network*>(location());
    const std::optional<Rect> before = getIconRect(true);
    // The old icon's area is measured and queued before setIconByName, since afterwards
    // getIconRect would describe the new icon, which may differ in size.
    if (frame && frame->windowRecord() && before)
        frame->addToUpdateRect(*before, 1);
    setIconByName(wanted.c_str());
    invalidate3DGraphic();
}

void NwCheckbox::showStateGroupIn3D(const char* shown, const char* hidden) {
    if (!GraphObjectRecord::anyRecorded())
        return;
    Vantrix3dAPI* engine = Vantrix3dAPI::installed();
    if (GraphObject* counterpart = engine ? GraphObjectRecord::find(this) : nullptr)
        engine->switchVisibleGraphicGroups(counterpart, shown, hidden, false);
}

// If control_ does not resolve to a method, a value change simply has no script effect.
void NwCheckbox::runControl() {
    if (MethodCore* method = ControlMethod::resolve(control_, controlKindText, *this))
        Interpreter::queueCall(*method, this);
}

void NwCheckbox::executeCommand(ObjCommand& command) {
    const bool release =
        command.kind == ObjCommand::input && command.message == WindowMessage::leftButtonUp;
    // A button release counts only inside the icon or its label, while a double click toggles
    // without a position test. Anything else goes to the base class.
    if ((release && hitTest(command.x, command.y)) || command.kind == ObjCommand::doubleClick) {
        own_ |= ownValue;
        checked_ = !checked_;
        valueChanged();
        return;
    }
    NwIcon::executeCommand(command);
}

// Copies data only. Callers that need the icon, observers and control to follow must compare
// checked_ themselves and call valueChanged.
void NwCheckbox::takeUnownedFrom(const NwCheckbox& from) {
    if (!(own_ & ownValue))
        checked_ = from.checked_;
    if (!(own_ & ownControl))
        control_ = from.control_;
}

// Unlike valueChanged, this descends through derivatives that own a setting, because one owning
// its value may still inherit the control and must hand it on.
void NwCheckbox::passOnToDerivatives() {
    forEachDerivativeOf<NwCheckbox>([this](NwCheckbox& box) {
        box.takeUnownedFrom(*this);
        box.passOnToDerivatives();
    });
}

void NwCheckbox::propagateToDerivatives() {
    NwIcon::propagateToDerivatives();
    passOnToDerivatives();
}

void NwCheckbox::getControlsState(std::uint64_t (&state)[2]) {
    NwIcon::getControlsState(state);
    // A link whose target object is gone does not count as a control in use.
    const bool lost = control_.kind() == PathVar::kindLink && !control_.linkedObject();
    if (!control_.isVoid() && !lost)
        state[0] |= controlInUse;
}

// Looks at the first dropped object only and beeps if it is not a method.
bool NwCheckbox::takeDrop(const std::vector<NwObj*>& dropped) {
    if (dropped.empty() || !dropped.front()->isKindOf(Method::Class())) {
        UiApplication::beep();
        return false;
    }
    // A path relative to the surrounding frame or folder is preferred; the full path is the
    // fallback, and with neither the control stays unchanged.
    std::optional<std::string> path = dropped.front()->relativePath(getFrameOrFolder());
    if (!path)
        path = dropped.front()->getPath();
    if (!path)
        return false;
    own_ |= ownControl;
    control_.assignText(path->c_str());
    passOnToDerivatives();
    return true;
}

// Members

std::unique_ptr<MemberList> NwCheckbox::memberTable() {
    return members.collectVisibleMembers(NwIcon::memberTable());
}

int NwCheckbox::memberKind(const ZYQ_TableStringEntry* name) {
    return members.memberKindOr(name, [&] { return NwIcon::memberKind(name); });
}

std::int32_t NwCheckbox::memberId(const ZYQ_TableStringEntry* name) {
    return members.memberIdOr(name, classNumber, [&] { return NwIcon::memberId(name); });
}

bool NwCheckbox::canAddUserAttribute(const ZYQ_TableStringEntry* name) {
    return members.allowsUserAttribute(name, [&] { return NwIcon::canAddUserAttribute(name); });
}

bool NwCheckbox::accessMember(MemberAccess& request) {
    return members.accessMember(
        request, [&](std::int32_t id) { return accessCheckboxMember(id, request); },
        [&] { return NwIcon::accessMember(request); });
}

bool NwCheckbox::accessCheckboxMember(std::int32_t id, MemberAccess& request) {
    TransientObject& result = *request.result;
    // Every mode other than assignment is answered as a read, and any id other than value is taken
    // as the control.
    if (request.mode != MemberAccess::assignment) {
        if (id == NwCheckboxMember::value) {
            result.setBoolean(checked_);
            request.ownership = (own_ & ownValue) ? 1 : 0;
        } else {
            result.setObjectFromPath(&control_, getFrameOrFolder());
            request.ownership = (own_ & ownControl) ? 1 : 0;
        }
        return true;
    }
    if (id == NwCheckboxMember::value)
        setValue(DisplayStyle::switchedOn(*request.assigned));
    else
        setControl(*request.assigned);
    // setValue has already carried a new value down; this call also passes on a new control, which
    // setControl does not do.
    propagateToDerivatives();
    return true;
}

// The keyword block

bool NwCheckbox::writeTo(ObjFileWriter& writer) {
    writer.beginBlock("NwCheckbox");
    if (!NwIcon::writeTo(writer))
        return false;
    // Only owned settings are written, because readFrom marks whatever it finds as owned; saving
    // an inherited value would detach the object on reload.
    if (own_ & ownValue) {
        writer.writeKeyword("checkboxValue");
        writer.writeBool(checked_);
    }
    if (own_ & ownControl) {
        writer.writeKeyword("checkboxControl");
        PathVar::writeTo(&control_, writer);
    }
    writer.endBlock();
    return true;
}

int NwCheckbox::readFrom(ObjFileReader& reader) {
    while (const char* keyword = reader.nextBlockKeyword()) {
        const std::int32_t id = keywords.find(keyword);
        // The keyword is not yet consumed here, so the base class can still read it.
        if (id == 0) {
            NwIcon::readFrom(reader);
            continue;
        }
        reader.consumeKeyword();
        if (id == NwCheckboxKeyword::value) {
            checked_ = reader.readBool();
            own_ |= ownValue;
        } else {
            control_.readFrom(reader);
            own_ |= ownControl;
        }
    }
    return 0;
}

void NwCheckbox::relocate() {
    NwIcon::relocate();
    // An inherited control is skipped here, since its path belongs to the origin.
    if (own_ & ownControl)
        control_.relocate();
}

void NwCheckbox::afterLoad(int phase) {
    // Settings absent from the file are filled in from the origin in phase 0, before the base
    // class handles that phase.
    if (phase == 0)
        if (NwCheckbox* from = originCheckbox())
            takeUnownedFrom(*from);
    NwIcon::afterLoad(phase);
}

// Drawing

std::u16string NwCheckbox::labelText() const {
    if (label() && *label())
        return label();
    return BaseDLL::toUnicodeString(getName());
}

std::optional<NwObj::Rect> NwCheckbox::getIconRect(bool scaled) const {
    std::optional<Rect> rect = NwIcon::getIconRect(scaled);
    // Inside a Network the label counts as part of the icon, which makes it clickable and includes
    // it in redraws. With a right edge of 32 and a 40 wide label, the edge moves to 32 + 40 + 2 =
    // 74.
    if (rect && dynamic_cast<const Network*>(location()))
        rect->right += DisplayStyle::measure(DisplayStyle::smallFont, labelText()).width + labelGap;
    return rect;
}

// Left and top edges are inside, right and bottom edges outside.
NwObj* NwCheckbox::hitTest(std::int32_t x, std::int32_t y) {
    const std::optional<Rect> rect = getIconRect(true);
    return rect && x >= rect->left && x < rect->right && y >= rect->top && y < rect->bottom
               ? this
               : nullptr;
}

void NwCheckbox::updateDisplay(const DrawRecord& record) {
    NwIcon::updateDisplay(record);
    // Uses the base rectangle, because the override already includes the label and would push the
    // text too far right.
    const std::optional<Rect> icon = NwIcon::getIconRect(true);
    if (!record.dc || !icon)
        return;
    DeviceContext& dc = *record.dc;
    const std::int32_t iconHeight = icon->bottom - icon->top;
    const int font = DisplayStyle::fontForHeight(iconHeight);
    const std::u16string text = labelText();
    DisplayStyle::selectFont(dc, font);
    const DeviceContext::Size size = dc.textExtent(text);
    dc.setTextColor(0);
    dc.setBackgroundTransparent(true);
    // Centres the text vertically on the icon: with top 10, icon height 32 and text height 12, it
    // starts at 10 + 20 / 2 = 20.
    dc.text({icon->right + labelGap, icon->top + (iconHeight - size.height) / 2}, text);
}
