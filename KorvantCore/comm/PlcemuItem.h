// One variable (tag) of a virtual PLC as a coupling object holds it: its address and type as
// the emulator reported them, its alias among the object's attributes, the last value
// exchanged in the raw form of its type, and the model attribute or method it is bound to.
#pragma once

#include "KorvantBase/Object.h"
#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/comm/PlcemuApi.h"
#include "KorvantCore/registry/ZYQ_TableString.h"

#include <cstdint>
#include <optional>
#include <string>

class MethodCore;
class NwObj;
class ObjLink;
class TolvaneObject;
class TransientObject;

class KORVANT_CORE_API PlcemuItem : public Object {
public:
    enum DataType : std::uint8_t {
        typeBoolean = 0,
        typeInt8,
        typeInt16,
        typeInt32,
        typeInt64,
        typeUInt8,
        typeUInt16,
        typeUInt32,
        typeUInt64,
        typeReal32,
        typeReal64,
        typeString,
        typeWString,
        typeDatetime,
        typeUnsupported = 126,
        typeUnknown = 127,
    };
    enum Binding : std::int8_t {
        bindingNone = -1,
        bindingObserved = 0,
        bindingPolled = 1,
        bindingMethodObject = 2,
        bindingMethodValue = 3,
    };
    enum Mark : std::uint8_t { markNone = 0, markTypeChanged = 1, markReadingFailed = 2 };
    enum Area : std::uint8_t { areaNone = 0, areaDataBlock = 6, areaNotFound = 7 };
    static constexpr std::size_t maxIdentifier = 299;

    PlcemuItem() = default;
    // The configuration part of the other: type, direction, area, row, alias, identifier and
    // model attribute; no binding and no value.
    explicit PlcemuItem(const PlcemuItem& other);
    ~PlcemuItem() override;

    // The type's name ("Boolean" ... "Datetime"); null for 126 and 127.
    static const char* typeName(std::uint8_t type);
    static std::optional<std::uint8_t> typeNamed(const char* name);
    // The data type of a tag as the emulator describes it; 126 for one the coupling does not
    // know.
    static std::uint8_t typeOfTag(const PlcemuTagInfo& tag);
    // Bytes a value of the type takes in a PLC area.
    static std::uint32_t sizeOf(std::uint8_t type);
    // The method-language kind of values of the type.
    static std::uint8_t valueKindOf(std::uint8_t type);

    // Whether a method-language value of the kind fits the type; a fitting kind is remembered.
    bool acceptsKind(std::uint8_t kind);
    // The value in raw form for the item's type; none for a value of a kind it refuses.
    std::optional<std::uint64_t> rawOf(const TransientObject& value);
    // The raw value that an emulator's 64 bits stand for.
    std::uint64_t rawFromPlc(std::uint64_t delivered) const;
    // The stored raw value as the method language reads it.
    void valueInto(TransientObject& out) const;
    // Stores an assigned value as a method assigns it; false with the error in `result`.
    bool assign(const TransientObject& value, TransientObject& result);

    // Binds to the model attribute text, resolved from the frame; the report, or none.
    std::optional<std::string> bind(NwObj& frame);
    void releaseBinding();
    TolvaneObject* target() const;
    // The method a method binding calls; null for other bindings or a method that is gone.
    MethodCore* boundMethod() const;

    void NotifyObserver(std::uint64_t token, SubjectMessage message,
                        const ZYQ_TableString* name) override;

    std::uint8_t dataType = typeUnknown;
    bool changed = false;
    std::int8_t direction = -1;
    std::uint8_t area = areaNone;
    std::uint32_t offset = 0;
    std::uint8_t bit = 0;
    std::uint8_t emulatorType = 0;
    std::int8_t binding = bindingNone;
    std::uint8_t acceptedKind = 0xFF;
    std::uint8_t valueKind = 0xFF;
    std::uint8_t mark = markNone;
    std::uint16_t row = 0;
    std::uint64_t value = 0;
    ObjLink* targetLink = nullptr;
    ZYQ_TableString attributeName;
    std::uint64_t observerHandle = 0;
    ZYQ_TableString alias;
    std::u16string identifier;
    std::string modelAttribute;

private:
    std::optional<std::string> bindMethod(TolvaneObject& object, const ZYQ_TableString& member,
                                          std::int8_t kind);
};
