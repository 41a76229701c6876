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

#include <cstdint>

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
    // False for an unknown type name. A new type gives the type's empty value.
    bool setDataType(const char* name);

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
    void notifyValueObservers() { notifyObservers((classNumber << 16) + valueMemberId); }
    // The value record's inherited parts go to the derived variables, with `deep` to theirs too,
    // depth first; nothing else of the variable.
    void passValueToDerivatives(bool deep);

    FreeAttr value_;
};
