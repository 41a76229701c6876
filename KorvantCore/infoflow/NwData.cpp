/*
 * Holds one typed value in a FreeAttr record, which carries the name too, and beside it an
 * optional init value and the display settings. Each setting has a bit in `own_`: set, the
 * variable keeps its own; clear, it follows its origin. A value assigned, edited or taken at the
 * start of a run goes through runChangeStep, which tells observers, DDE, derived variables and
 * displays. Value and name inherit inside the record, the settings through
 * passSettingsToDerivatives. Saving writes only own settings, and reading marks as own what it
 * finds, so inheritance survives the file.
 */
#include "KorvantCore/infoflow/NwData.h"

#include "KorvantBase/PhysDate.h"
#include "KorvantCore/api/Vantrix3dAPI.h"
#include "KorvantCore/comm/DdeServer.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/registry/MemberRows.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/util/PathVar.h"
#include "KorvantCore/util/ResMessage.h"

#include <iterator>
#include <string>

namespace NwDataKeyword {
// Numbered from 1, because 0 ends the table below and is what readFrom takes as a keyword of the
// base class.
enum Id : std::int32_t {
    value = 1,
    typeVisible,
    unitVisible,
    hasInitVal,
    initVal,
    decimals,
    font,
    color,
    isTransparent,
    isDDE,
    comment,
};

// writeTo and writeInitValue spell these words out themselves, so a word changed here must change
// there too.
constinit const KeywordRow rows[] = {
    {value, "val"},
    {typeVisible, "typeVisible"},
    {unitVisible, "unitVisible"},
    {hasInitVal, "hasInitVal"},
    {initVal, "initVal"},
    {decimals, "decimals"},
    {font, "font"},
    {color, "color"},
    {isTransparent, "isTransparent"},
    {isDDE, "isDDE"},
    {comment, "comment"},
    {0, nullptr},
};

// Files up to 8.5 hold the colour as an index: red, green, blue, magenta, yellow, cyan, black.
constexpr std::uint32_t oldColors[] = {0x0000FF, 0x00F500, 0xFF0000, 0xFF00FF,
                                       0x00FFFF, 0xFFFF00, 0x000000};
// Major version times 100 plus minor: 8.5 gives 805 and is still indexed, 9.0 gives 900 and is
// not.
constexpr std::int32_t lastIndexedColorVersion = 805;
} // namespace NwDataKeyword

constinit KeywordTable NwData::keywords("NwData", NwDataKeyword::rows);
// Upper half of the number under which observers of "Value" are told: a class number of 5 would
// give 5 * 65536 + 1 = 327681.
std::int32_t NwData::classNumber = 0;

XQHRuntimeClass NwData::myXQHRuntimeClass = {&NwObj::myXQHRuntimeClass, 0, 0, "NwData",
                                             sizeof(NwData)};

const ClassFactory::Registration NwData::factory = {
    "NwData", "NwData", [](int mode) -> NwObj* { return new NwData(nullptr, mode); }};

// The value record is copied in the construction mode, so it can inherit. The init value is always
// a full copy, since its inheritance is decided by the ownInitValue bit and not by the record.
NwData::NwData(NwData* templateObject, int mode)
    : NwObj(templateObject, mode),
      value_(templateObject ? FreeAttr(templateObject->value_, mode, this) : FreeAttr()),
      init_(templateObject ? FreeAttr(templateObject->init_, modeCopy, this) : FreeAttr()) {
    // Without template a modeCopy object stays unnamed and owns nothing: the reader sets the
    // marks, and afterLoad sets them all if there is no origin.
    if (!templateObject) {
        if (mode != modeCopy) {
            value_.rename("Variable");
            own_ = ownAll;
        }
        return;
    }
    // In a mode not named here `own_` stays 0, so a derived variable follows its origin in every
    // setting.
    if (mode == modeNewClass || mode == modeCopy)
        own_ = ownAll;
    else if (mode == modeDuplicate)
        own_ = templateObject->own_;
    // Copied in every mode: a derived variable holds its own copy of inherited settings too, which
    // passSettingsToDerivatives keeps up to date.
    hasInitValue_ = templateObject->hasInitValue_;
    decimalPlaces_ = templateObject->decimalPlaces_;
    showDataType_ = templateObject->showDataType_;
    showUnit_ = templateObject->showUnit_;
    transparent_ = templateObject->transparent_;
    ddeHotlinks_ = templateObject->ddeHotlinks_;
    fontIndex_ = templateObject->fontIndex_;
    textColor_ = templateObject->textColor_;
    comment_ = templateObject->comment_;
}

const XQHRuntimeClass* NwData::getClass() const {
    return &myXQHRuntimeClass;
}

NwObj* NwData::cloneObject(int mode) {
    return new NwData(this, mode);
}

std::size_t NwData::memUsage() const {
    return NwObj::memUsage() + value_.memUsage() + comment_.capacity();
}

const char* NwData::getName() const {
    return value_.nameText();
}

bool NwData::hasOwnName() const {
    return value_.hasOwnName();
}

bool NwData::setName(const char* name, int mode) {
    const std::string newName = name ? name : "";
    // Mode 4 only renames the record: no check for uniqueness, no notice to observers, frame or
    // derived variables.
    if (mode == 4) {
        value_.rename(newName.c_str());
        return true;
    }
    // Setting the same text on an inherited name goes on, because it turns the name into an own
    // one.
    if (newName == getName() && hasOwnName())
        return true;
    if (NwObj* location = this->location()) {
        if (!acceptsAsName(newName.c_str(), mode))
            return false;
        // The frame keeps names unique; a refused name leaves the variable as it was.
        ZYQ_TableString interned(newName.c_str());
        NwObj* holder = location->findChild(interned.getEntry());
        // Finding the variable itself is no clash; it happens when an inherited name is set again
        // as its own.
        if (holder && holder != this)
            return false;
    }
    // Copied, because getName points into the record that the rename below changes.
    const std::string oldName = getName();
    notifyRenamed(oldName.c_str(), newName.c_str(), mode);
    value_.rename(newName.c_str());
    if (NwObj* location = this->location())
        location->childRenamed();
    // This is member 1 of the base class, not "Value", which is counted under NwData's own class
    // number.
    notifyObservers((NwObj::classNumber << 16) + 1);
    propagateToDerivatives();
    return true;
}

bool NwData::assignValue(const TransientObject& value) {
    if (!value_.setValue(value))
        return false;
    // Reached only when the record took the value, so a refused one causes no notice at all.
    runChangeStep();
    return true;
}

void NwData::valueEdited() {
    runChangeStep();
}

// Expects the value already in the record. The variable's own observers hear first, then DDE, then
// the derived variables with their observers; the displays follow when all values are in place.
void NwData::runChangeStep() {
    notifyValueObservers();
    if (ddeHotlinks_)
        DdeServer::ddePostVariableChange(*this);
    passValueToDerivatives(true);
    redraw(true);
    refresh3DCounterpart();
}

void NwData::refresh3DCounterpart() {
    Vantrix3dAPI* engine = Vantrix3dAPI::installed();
    if (!engine || !engine->has3DObject(this))
        return;
    const EventCtl* controller = EventCtl::controllerOf(*this);
    // The flag asks for a refresh at once. A variable that no controller governs counts as outside
    // a run.
    engine->refreshObject(this, !controller || !controller->isRunning());
}

bool NwData::setDataType(const char* name) {
    const std::uint32_t before = value_.type();
    if (!name || !value_.setTypeByName(name, this))
        return false;
    // Going from integer to real drops the init value, because it was stored in the old type;
    // setting real on a real variable keeps it.
    if (value_.type() != before || !typeHasInitValue(value_.type()))
        hasInitValue_ = false;
    // Marked even when the init value stayed, so from here on the origin's init value no longer
    // reaches this variable.
    own_ |= ownInitValue;
    passSettingsToDerivatives();
    passValueToDerivatives(true);
    redraw(true);
    return true;
}

bool NwData::typeHasInitValue(std::uint32_t type) {
    return !FreeAttr::isListType(type) && type != FreeAttr::typeRandTime &&
           type != FreeAttr::typeMethod;
}

bool NwData::setInitValue(const TransientObject& value, std::uint32_t& error) {
    // For type object void does not remove the init value but goes on to the record's own check as
    // a value.
    if (value.getKind() == TransientObject::kindVoid && value_.type() != FreeAttr::typeObject) {
        hasInitValue_ = false;
        own_ |= ownInitValue;
        return true;
    }
    if (!typeHasInitValue(value_.type())) {
        error = noInitValueMessage;
        return false;
    }
    // The type is set before the value, so that the value is checked against the variable's
    // current type and not the one the init value had before.
    if (!init_.setType(value_.type(), this) || !init_.setValue(value)) {
        error = incompatibleMessage;
        return false;
    }
    hasInitValue_ = true;
    own_ |= ownInitValue;
    return true;
}

// A refused number leaves the own mark alone as well, so the setting stays inherited if it was.
// This setter and the two below only set and mark; derived variables follow with
// passSettingsToDerivatives.
bool NwData::setDecimalPlaces(std::int32_t places) {
    if (places < -1 || places > mostDecimalPlaces)
        return false;
    decimalPlaces_ = places;
    own_ |= ownDecimalPlaces;
    return true;
}

void NwData::setShowDataType(bool show) {
    showDataType_ = show;
    own_ |= ownShowDataType;
}

void NwData::setShowUnit(bool show) {
    showUnit_ = show;
    own_ |= ownShowUnit;
}

bool NwData::takeInitValue() {
    // Without init value the value of the last run stays, and both simReset and simInit stop after
    // this call.
    if (!hasInitValue_)
        return false;
    TransientObject start;
    init_.getValue(start, this);
    return value_.setValue(start);
}

void NwData::simReset(EventCtl& controller) {
    NwObj::simReset(controller);
    // A random time draws the same values in every run.
    value_.resetRun(controller, -1);
    if (!takeInitValue())
        return;
    // Used instead of runChangeStep, which would tell this variable's own observers. Those of
    // derived variables whose value changes are still told.
    passValueToDerivatives(true);
    redraw(true);
    refresh3DCounterpart();
}

void NwData::simInit(EventCtl& controller) {
    NwObj::simInit(controller);
    if (!takeInitValue())
        return;
    runChangeStep();
    // The start of a run does not count as a change.
    value_.recreateStatistics(this);
}

void NwData::resetStatistics(EventCtl& controller) {
    NwObj::resetStatistics(controller);
    value_.recreateStatistics(this);
}

// The order of the blocks counts: "val" gives the type by which "initVal" is read, and
// "hasInitVal" must be known before it. The value record is always written, the settings only with
// their mark: `own_` 9 (1 + 8) adds the init value and the decimals and nothing else.
bool NwData::writeTo(ObjFileWriter& writer) {
    writer.beginBlock("NwData");
    if (!NwObj::writeTo(writer))
        return false;
    writer.writeKeyword("val");
    value_.writeTo(writer);
    if (own_ & ownFont) {
        writer.writeKeyword("font");
        writer.writeSpacedInt(fontIndex_);
    }
    if (own_ & ownTextColor) {
        writer.writeKeyword("color");
        writer.writeSpacedInt(static_cast<std::int32_t>(textColor_));
    }
    if (own_ & ownShowDataType) {
        writer.writeKeyword("typeVisible");
        writer.writeBool(showDataType_);
    }
    if (own_ & ownShowUnit) {
        writer.writeKeyword("unitVisible");
        writer.writeBool(showUnit_);
    }
    if (own_ & ownTransparent) {
        writer.writeKeyword("isTransparent");
        writer.writeBool(transparent_);
    }
    if (own_ & ownDdeHotlinks) {
        writer.writeKeyword("isDDE");
        writer.writeBool(ddeHotlinks_);
    }
    if (own_ & ownComment) {
        writer.writeKeyword("comment");
        writer.writeString(comment_.c_str());
    }
    // An own "no init value" is written as a false flag without "initVal", so that the variable
    // does not take the origin's init value after loading.
    if (own_ & ownInitValue) {
        writer.writeKeyword("hasInitVal");
        writer.writeBool(hasInitValue_);
        if (hasInitValue_)
            writeInitValue(writer);
    }
    if (own_ & ownDecimalPlaces) {
        writer.writeKeyword("decimals");
        writer.writeSpacedInt(decimalPlaces_);
    }
    writer.endBlock();
    return true;
}

TransientObject::Kind NwData::realKindOf(std::uint32_t type) {
    // A variable holds money as a plain real.
    return type == FreeAttr::typeMoney
               ? TransientObject::kindReal
               : static_cast<TransientObject::Kind>(FreeAttr::realKindOf(type));
}

// `had` is the flag the file gave. It is needed because setInitValue sets hasInitValue_ itself:
// with a false flag and a valid 5 the call succeeds, yet the result is false.
void NwData::readInitValue(const TransientObject& start, std::uint32_t& error, bool had) {
    // A value the type refuses leaves the variable without init value.
    hasInitValue_ = setInitValue(start, error) && had;
}

void NwData::writeInitValue(ObjFileWriter& writer) {
    TransientObject start;
    init_.getValue(start, this);
    // The form written depends on the type, and readSetting picks its form by the type of "val". A
    // type given a form of its own here needs the matching case there.
    switch (init_.type()) {
    case FreeAttr::typeBoolean:
        writer.writeKeyword("initVal");
        writer.writeBool(start.getBoolean());
        break;
    case FreeAttr::typeInteger:
        writer.writeKeyword("initVal");
        writer.writeSpacedInt(start.getInteger());
        break;
    case FreeAttr::typeString:
        writer.writeKeyword("initVal");
        writer.writeString(init_.textValue().c_str());
        break;
    case FreeAttr::typeObject:
        writer.writeKeyword("initVal");
        PathVar::writeTo(init_.objectPath(), writer);
        break;
    default:
        writer.writeKeyword("initVal");
        writer.writeSpacedDouble(init_.realValue());
        break;
    }
}

int NwData::readFrom(ObjFileReader& reader) {
    // The keyword is only looked at first. One that is not in the table goes to the base class
    // unconsumed, so that it can recognise it itself.
    while (const char* keyword = reader.nextBlockKeyword()) {
        const std::int32_t id = keywords.find(keyword);
        if (id == 0) {
            NwObj::readFrom(reader);
            continue;
        }
        reader.consumeKeyword();
        readSetting(reader, id);
    }
    return 1;
}

// A setting found in the file is marked as own; one that is absent keeps its mark clear and so
// stays inherited. The result is not used by readFrom.
bool NwData::readSetting(ObjFileReader& reader, std::int32_t id) {
    switch (id) {
    case NwDataKeyword::value:
        value_.readFrom(reader, this);
        return true;
    case NwDataKeyword::typeVisible:
        setShowDataType(reader.readBool());
        return true;
    case NwDataKeyword::unitVisible:
        setShowUnit(reader.readBool());
        return true;
    case NwDataKeyword::font: {
        const std::int32_t index = reader.readInt();
        // An index outside 0 to 3 becomes font 0, so 4 and -1 both read as 0.
        fontIndex_ = static_cast<std::uint8_t>(index >= 0 && index <= 3 ? index : 0);
        own_ |= ownFont;
        return true;
    }
    case NwDataKeyword::color: {
        const std::int32_t color = reader.readInt();
        const bool indexed = reader.majorVersion() * 100 + reader.minorVersion() <=
                             NwDataKeyword::lastIndexedColorVersion;
        // Newer files hold the colour itself, cut to its lower 24 bits. In older ones index 3
        // gives magenta, 0xFF00FF, while 7 or -1 is outside the table and gives black.
        if (!indexed)
            textColor_ = static_cast<std::uint32_t>(color) & 0xFFFFFF;
        else if (color >= 0 &&
                 color < static_cast<std::int32_t>(std::size(NwDataKeyword::oldColors)))
            textColor_ = NwDataKeyword::oldColors[color];
        else
            textColor_ = 0;
        own_ |= ownTextColor;
        return true;
    }
    case NwDataKeyword::isTransparent:
        transparent_ = reader.readBool();
        own_ |= ownTransparent;
        return true;
    case NwDataKeyword::isDDE:
        ddeHotlinks_ = reader.readBool();
        own_ |= ownDdeHotlinks;
        return true;
    case NwDataKeyword::comment: {
        const char* text = reader.readString();
        // A std::string must not be assigned a null pointer, so a missing text becomes the empty
        // comment.
        comment_ = text ? text : "";
        own_ |= ownComment;
        return true;
    }
    case NwDataKeyword::hasInitVal:
        hasInitValue_ = reader.readBool();
        own_ |= ownInitValue;
        return true;
    case NwDataKeyword::decimals:
        // A saved number outside the range reads as automatic.
        if (!setDecimalPlaces(reader.readInt()))
            setDecimalPlaces(-1);
        return true;
    case NwDataKeyword::initVal: {
        // Read by the type the value block gave.
        const bool had = hasInitValue_;
        std::uint32_t error = 0;
        TransientObject start;
        switch (value_.type()) {
        case FreeAttr::typeBoolean:
            start.setBoolean(reader.readBool());
            break;
        case FreeAttr::typeInteger:
            start.setInteger(reader.readInt());
            break;
        case FreeAttr::typeString: {
            const char* text = reader.readString();
            start.setString(text ? text : "");
            break;
        }
        case FreeAttr::typeObject: {
            PathVar path;
            path.readFrom(reader);
            start.setPathVar(&path, false);
            // Done inside this block, while `path` still exists: `start` was given its address.
            readInitValue(start, error, had);
            return true;
        }
        case FreeAttr::typeDate:
        case FreeAttr::typeDateTime:
            // Counted from the base date of the file being read.
            start.setNumber(realKindOf(value_.type()), PhysDate::readFromDisk(reader.readDouble()));
            break;
        default:
            start.setNumber(realKindOf(value_.type()), reader.readDouble());
            break;
        }
        readInitValue(start, error, had);
        return true;
    }
    // Reached from readFrom only if a keyword row has no case above. The keyword is consumed by
    // then, but what follows it is not.
    default:
        return false;
    }
}

void NwData::relocate() {
    NwObj::relocate();
    value_.relocate();
}

void NwData::afterLoad(int phase) {
    auto* origin = dynamic_cast<NwData*>(this->origin());
    // Without origin there is nothing to inherit, so settings the file left out become own with
    // their present values.
    if (phase == 0 && !origin)
        own_ = ownAll;
    value_.afterLoad(phase, origin ? 1 : -1, 0, -1, true);
    // What the file did not hold as own is the origin's.
    if (phase == 0 && origin)
        origin->value_.propagateTo(value_, this);
    NwObj::afterLoad(phase);
}

// The settings step walks down the whole tree by itself. The value step stops at the direct
// derived variables, because the base call makes each of them do the same for its own.
void NwData::propagateToDerivatives() {
    passSettingsToDerivatives();
    passValueToDerivatives(false);
    // Each derived object passes it on.
    NwObj::propagateToDerivatives();
}

void NwData::passSettingsToDerivatives() {
    for (std::int32_t i = 0; i < derivativeCount(); ++i) {
        auto* derived = dynamic_cast<NwData*>(derivativeAt(i));
        if (!derived)
            continue;
        // The cast drops the high bits that ~ adds in int. With `own_` 9 the nine marks leave 511
        // - 9 = 502 as inherited: everything but init value and decimals.
        const auto inherited = static_cast<std::uint16_t>(~derived->own_);
        if (inherited & ownShowDataType)
            derived->showDataType_ = showDataType_;
        if (inherited & ownShowUnit)
            derived->showUnit_ = showUnit_;
        if (inherited & ownDecimalPlaces)
            derived->decimalPlaces_ = decimalPlaces_;
        if (inherited & ownTransparent)
            derived->transparent_ = transparent_;
        if (inherited & ownFont)
            derived->fontIndex_ = fontIndex_;
        if (inherited & ownTextColor)
            derived->textColor_ = textColor_;
        if (inherited & ownComment)
            derived->comment_ = comment_;
        if (inherited & ownDdeHotlinks)
            derived->ddeHotlinks_ = ddeHotlinks_;
        if (inherited & ownInitValue) {
            TransientObject start;
            if (hasInitValue_)
                init_.getValue(start, this);
            // A derived variable can have a type of its own, so the init value is fitted to that
            // type; if it is refused, the derived variable has none.
            derived->hasInitValue_ = hasInitValue_ &&
                                     derived->init_.setType(derived->value_.type(), derived) &&
                                     derived->init_.setValue(start);
        }
        // Done even for a variable that owns every setting, since its own derived variables
        // inherit from it.
        derived->passSettingsToDerivatives();
    }
}

// With A, B derived from A and C derived from B, a deep call on A reaches B and C, a flat one only
// B.
void NwData::passValueToDerivatives(bool deep) {
    for (std::int32_t i = 0; i < derivativeCount(); ++i) {
        auto* derived = dynamic_cast<NwData*>(derivativeAt(i));
        if (!derived)
            continue;
        TransientObject before;
        // Value taken before and after, because observers of "Value" must not hear of a pass that
        // changed only the name or nothing.
        derived->value_.getValue(before, derived);
        if (value_.propagateTo(derived->value_, derived))
            if (NwObj* location = derived->location())
                location->childRenamed();
        TransientObject after;
        derived->value_.getValue(after, derived);
        // The kind is compared too, so integer 1 becoming real 1.0 counts as a change whatever
        // equals answers.
        if (before.getKind() != after.getKind() || !before.equals(after))
            derived->notifyValueObservers();
        // Runs even if this variable kept its own value, as others below it may still inherit the
        // name or type.
        if (deep)
            derived->passValueToDerivatives(true);
    }
}
