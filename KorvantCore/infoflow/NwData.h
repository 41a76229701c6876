// The variable of a model: an object in a frame that holds one value of a chosen data type. The
// value keeps the semantics of a user-defined attribute: the variable embeds one attribute
// record, which owns the variable's name, its type, its value and what of them it inherits from
// the variable it was derived from. A change of the value is told to the observers of "Value"
// and passed on to the derived variables that inherit it.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/attributes/FreeAttr.h"
#include "KorvantCore/objects/NwObj.h"
#include "KorvantCore/registry/ClassFactory.h"
#include "KorvantCore/script/TransientObject.h"
#include "platform/ui/DeviceContext.h"

#include <cstdint>
#include <optional>
#include <string>

class KORVANT_CORE_API NwData : public NwObj {
public:
    static XQHRuntimeClass myXQHRuntimeClass;
    static const XQHRuntimeClass* Class() { return &myXQHRuntimeClass; }
    static const ClassFactory::Registration factory;
    static std::int32_t classNumber;
    static MemberTable members;
    static KeywordTable keywords;

    static constexpr std::int32_t valueMemberId = 1;
    static constexpr std::uint32_t incompatibleMessage = 8048;
    static constexpr std::uint32_t noInitValueMessage = 8045;
    static constexpr std::uint32_t outOfRangeMessage = 8115;
    static constexpr std::int32_t mostDecimalPlaces = 16;

    static constexpr std::uint32_t notSupportedMessage = 8785;

    // The own marks of the display, init-value, comment and DDE settings.
    enum Own : std::uint16_t {
        ownInitValue = 1,
        ownShowDataType = 2,
        ownShowUnit = 4,
        ownDecimalPlaces = 8,
        ownTransparent = 16,
        ownFont = 32,
        ownTextColor = 64,
        ownComment = 128,
        ownDdeHotlinks = 256,
        ownAll = 511,
    };

    // From a template: the value record copied in the construction mode (a derived variable
    // inherits name, type and value). Without one: "Variable", an integer of value 0; a shell
    // for the reader (mode 3) keeps what the file gives.
    NwData(NwData* templateObject, int mode);

    const XQHRuntimeClass* getClass() const override;
    NwObj* cloneObject(int mode) override;
    std::size_t memUsage() const override;

    const FreeAttr& valueAttribute() const { return value_; }
    // The value record for the variable's dialog, which calls valueEdited after changing it.
    FreeAttr& valueRecord() { return value_; }
    // The dialog changed the value record: the observers of "Value" hear of it and the derived
    // variables take what they inherit.
    void valueEdited();

    // The name is the value record's.
    const char* getName() const override;
    bool hasOwnName() const override;
    bool setName(const char* name, int mode) override;

    // Takes the value through the record's type check; on success the observers of "Value"
    // hear of it and the derived variables that inherit it follow. False, nothing changed, for
    // a value the type does not take.
    bool assignValue(const TransientObject& value);
    // False for an unknown type name. A new type gives the type's empty value; an init value
    // goes when the type changed or has none.
    bool setDataType(const char* name);

    std::uint16_t ownSettings() const { return own_; }
    bool hasInitValue() const { return hasInitValue_; }
    // Void removes the init value; false for a type without init value or a value the type
    // does not take, nothing changed.
    bool setInitValue(const TransientObject& value, std::uint32_t& error);
    // -1 (automatic) to 16; false, nothing changed, outside.
    bool setDecimalPlaces(std::int32_t places);
    std::int32_t decimalPlaces() const { return decimalPlaces_; }
    void setShowDataType(bool show);
    void setShowUnit(bool show);
    bool transparent() const { return transparent_; }
    // 0 to 3, one of the frames' display fonts.
    std::int32_t fontIndex() const { return fontIndex_; }
    // 0x00BBGGRR.
    std::uint32_t textColor() const { return textColor_; }
    const std::string& comment() const { return comment_; }
    // Kept and saved; the change step announces the value to the DDE server's advise loops.
    bool supportsDdeHotlinks() const { return ddeHotlinks_; }
    // What the frame shows: the name, with ShowDataType ":" and the type, then "=" and the
    // value with the decimal places, except for the list types.
    std::string displayText() const;
    void printOn2(char* buffer, std::size_t size) const override;

    // The text at the variable's position in its frame, clipped to its rectangle: selected in
    // white on the selection colour, else in its colour on the frame's background.
    void updateDisplay(const DrawRecord& record) override;
    // The position and the text's extent, measured when not drawn yet.
    std::optional<Rect> getIconRect(bool scaled) const override;

    // With an init value the value takes it: at a reset without the variable's own observers
    // hearing of it, at the start of a run with the whole change step.
    void simReset(EventCtl& controller) override;
    void simInit(EventCtl& controller) override;
    // The value statistics start afresh.
    void resetStatistics(EventCtl& controller) override;

    bool accessMember(MemberAccess& request) override;
    std::unique_ptr<MemberList> memberTable() override;
    // "Value" is observable, except for a random time or a method, which change unwritten.
    int memberKind(const ZYQ_TableStringEntry* name) override;
    std::int32_t memberId(const ZYQ_TableStringEntry* name) override;
    bool canAddUserAttribute(const ZYQ_TableStringEntry* name) override;

    // "NwData {", the network-object part, "val" and the value record, "}".
    bool writeTo(ObjFileWriter& writer) override;
    int readFrom(ObjFileReader& reader) override;
    void relocate() override;
    void afterLoad(int phase) override;
    // The value as a typed line after the object part.
    void printDocumentation(DocumentationPrinter& printer) override;
    // The derived variables take what they inherit of the value record; one whose value
    // changed tells its observers of "Value"; then their own derived variables, depth first.
    void propagateToDerivatives() override;

private:
    // The value with the decimal places (automatic below 0), an object that no longer
    // resolves with " (?)", the unit when shown.
    std::string valueText(std::int32_t places) const;
    // The display text measured in the variable's font.
    DeviceContext::Size measureText() const;
    // The frame repaints the variable's rectangle, and that of each derived variable.
    void redraw(bool withDerived);
    // After a value change: observers, derived variables, displays.
    void runChangeStep();
    // A variable with a counterpart in the 3D view has it refreshed: at once outside a run,
    // else with the next animation pass.
    void refresh3DCounterpart();
    bool accessValueMember(std::int32_t id, MemberAccess& request);
    bool accessDisplaySetting(std::int32_t id, MemberAccess& request);
    bool writeInheritValue(bool inherit);
    void notifyValueObservers() { notifyObservers((classNumber << 16) + valueMemberId); }
    // The value record's inherited parts go to the derived variables, with `deep` to theirs too,
    // depth first; nothing else of the variable.
    void passValueToDerivatives(bool deep);

    static bool typeHasInitValue(std::uint32_t type);
    // The derived variables take the display and init settings they do not own, depth first.
    void passSettingsToDerivatives();
    bool accessSetting(std::int32_t id, MemberAccess& request);
    bool readSetting(ObjFileReader& reader, std::int32_t id);
    void writeInitValue(ObjFileWriter& writer);
    void readInitValue(const TransientObject& start, std::uint32_t& error, bool had);
    static TransientObject::Kind realKindOf(std::uint32_t type);
    // Puts the init value into the value; false without one or when the type refuses it.
    bool takeInitValue();

    FreeAttr value_;
    // Of the value's type while there is an init value.
    FreeAttr init_;
    std::string comment_;
    std::uint32_t textColor_ = 0;
    // Of the text last drawn; 0 while not drawn.
    mutable DeviceContext::Size textExtent_{0, 0};
    std::int32_t decimalPlaces_ = -1;
    std::uint16_t own_ = 0;
    std::uint8_t fontIndex_ = 0;
    bool hasInitValue_ = false;
    bool showDataType_ = false;
    bool showUnit_ = true;
    bool transparent_ = false;
    bool ddeHotlinks_ = false;
};
