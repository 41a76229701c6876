// One variable of an OPC UA server as the client object holds it: the node it names, the alias
// methods address it by, its last known value by the server's data type, and the object that is
// told of its changes.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/comm/OpcUaStackApi.h"
#include "KorvantCore/registry/ZYQ_TableString.h"
#include "KorvantCore/util/PathVar.h"

#include <cstdint>
#include <string>

class ObjLink;
class TransientObject;

class KORVANT_CORE_API OpcUaItem {
public:
    // The data type of a node that could not be read or whose value has another type.
    static constexpr std::uint8_t unrecognizedType = 255;
    enum Binding : std::uint8_t {
        bindingNone = 0,
        bindingMethod = 1,
        bindingVariable = 2,
        bindingCheckbox = 3,
        bindingPathMethod = 4,
    };

    OpcUaItem() = default;
    // Alias shared, identifier, types and changed-value control copied; no value, no binding.
    OpcUaItem(const OpcUaItem& other);
    OpcUaItem& operator=(const OpcUaItem& other);
    // Everything, the registration and the receiver's link too.
    OpcUaItem(OpcUaItem&& other) noexcept;
    OpcUaItem& operator=(OpcUaItem&& other) noexcept;
    ~OpcUaItem();

    // "Boolean" ... "DateTime"; "(Unrecognized data type)" for any other id.
    static const char* typeName(std::uint8_t dataType);
    // Whether the text consists of decimal digits only (the empty text does).
    static bool digitsOnly(const std::string& text);

    // The node id to register: the group's namespace and the identifier by its type; a Guid
    // that does not parse gives the null GUID, a number that does not parse 0.
    OpcUa_NodeId nodeToRegister(std::uint16_t namespaceIndex,
                                OpcUa_StatusCode (*parseGuid)(const char*, OpcUa_Guid*)) const;
    // Keeps a copy of the registered node id.
    void keepRegisteredNode(const OpcUa_NodeId& registered);
    bool registered() const { return registered_; }
    // The item's value field drops with the registration; the binding and pending write too.
    void forgetRegistration();
    // The kept node id; its text stays the item's.
    OpcUa_NodeId registeredNode() const;

    // The server's value into the value field by its built-in type (DateTime as seconds from
    // the base year, `baseTicks` being its start). The caller holds the item-value lock.
    void storeValue(const OpcUa_Variant& value, OpcUa_DateTime baseTicks);
    // Whether the server's value equals the stored one of the item's data type.
    bool holdsValue(const OpcUa_Variant& value, OpcUa_DateTime baseTicks) const;
    // The stored value as the stack takes it; the text stays the item's.
    OpcUa_Variant valueToSend(OpcUa_DateTime baseTicks) const;
    // The stored value as a method-language value by the data type; false for an unknown type.
    bool valueForScript(TransientObject& out) const;
    // A method's value converted to the data type into the value field; false when it does not
    // fit the type.
    bool takeScriptValue(const TransientObject& value);

    ZYQ_TableString alias;
    std::string identifier;
    std::uint8_t dataType = 0;
    std::uint8_t identifierType = OpcUa_IdentifierType_String;
    bool writePending = false;
    bool subscribed = false;
    bool writeDeferred = false;
    bool typeChanged = false;
    std::uint8_t binding = bindingNone;
    union Value {
        std::uint8_t boolean;
        std::int8_t sbyte;
        std::uint8_t byte;
        std::int16_t int16;
        std::uint16_t uint16;
        std::int32_t int32;
        std::uint32_t uint32;
        std::int64_t int64;
        std::uint64_t uint64;
        float real32;
        double real64;
        double seconds;
    } value{};
    // The value of a String item.
    std::string text;
    // The resolved receiver of bindings 1 to 3; one user held.
    ObjLink* target = nullptr;
    PathVar control;

    // Drops the receiver's link.
    void dropTarget();

private:
    bool registered_ = false;
    OpcUa_NodeId node_{};
    std::string nodeText_;
};
