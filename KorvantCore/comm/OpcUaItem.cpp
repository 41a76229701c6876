#include "KorvantCore/comm/OpcUaItem.h"

#include "KorvantBase/ObjLink.h"
#include "KorvantCore/script/TransientObject.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <utility>

namespace {

using Script = TransientObject;

constexpr const char* typeNames[] = {
    "Boolean", "Int8 (SByte)", "UInt8 (Byte)",   "Int16",           "UInt16", "Int32",    "UInt32",
    "Int64",   "UInt64",       "Real32 (Float)", "Real64 (Double)", "String", "DateTime",
};

constexpr double ticksPerSecond = 1e7;

double secondsOf(OpcUa_DateTime ticks, OpcUa_DateTime baseTicks) {
    return static_cast<double>(ticks - baseTicks) * 1e-7;
}

OpcUa_DateTime ticksOf(double seconds, OpcUa_DateTime baseTicks) {
    return baseTicks + static_cast<OpcUa_DateTime>(seconds * ticksPerSecond);
}

// A real toward zero as a 64-bit integer; beyond the range the nearest end, NaN 0.
std::int64_t truncatedInt64(double value) {
    if (std::isnan(value))
        return 0;
    if (value >= 9223372036854775807.0)
        return std::numeric_limits<std::int64_t>::max();
    if (value <= -9223372036854775808.0)
        return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(value);
}

std::uint64_t truncatedUInt64(double value) {
    if (std::isnan(value) || value <= 0)
        return 0;
    if (value >= 18446744073709551615.0)
        return std::numeric_limits<std::uint64_t>::max();
    return static_cast<std::uint64_t>(value);
}

bool acceptsNumber(const Script& value) {
    return Script::isNumberKind(value.getKind());
}

} // namespace

OpcUaItem::OpcUaItem(const OpcUaItem& other)
    : alias(other.alias), identifier(other.identifier), dataType(other.dataType),
      identifierType(other.identifierType), subscribed(other.subscribed),
      writeDeferred(other.writeDeferred), control(other.control) {}

OpcUaItem& OpcUaItem::operator=(const OpcUaItem& other) {
    if (this == &other)
        return *this;
    forgetRegistration();
    alias = other.alias;
    identifier = other.identifier;
    dataType = other.dataType;
    identifierType = other.identifierType;
    subscribed = other.subscribed;
    writeDeferred = other.writeDeferred;
    typeChanged = false;
    control = other.control;
    return *this;
}

OpcUaItem::OpcUaItem(OpcUaItem&& other) noexcept
    : alias(std::move(other.alias)), identifier(std::move(other.identifier)),
      dataType(other.dataType), identifierType(other.identifierType),
      writePending(other.writePending), subscribed(other.subscribed),
      writeDeferred(other.writeDeferred), typeChanged(other.typeChanged), binding(other.binding),
      value(other.value), text(std::move(other.text)), target(other.target), control(other.control),
      registered_(other.registered_), node_(other.node_), nodeText_(std::move(other.nodeText_)) {
    other.target = nullptr;
}

OpcUaItem& OpcUaItem::operator=(OpcUaItem&& other) noexcept {
    if (this == &other)
        return *this;
    dropTarget();
    alias = std::move(other.alias);
    identifier = std::move(other.identifier);
    dataType = other.dataType;
    identifierType = other.identifierType;
    writePending = other.writePending;
    subscribed = other.subscribed;
    writeDeferred = other.writeDeferred;
    typeChanged = other.typeChanged;
    binding = other.binding;
    value = other.value;
    text = std::move(other.text);
    target = other.target;
    other.target = nullptr;
    control = other.control;
    registered_ = other.registered_;
    node_ = other.node_;
    nodeText_ = std::move(other.nodeText_);
    return *this;
}

OpcUaItem::~OpcUaItem() {
    dropTarget();
}

const char* OpcUaItem::typeName(std::uint8_t dataType) {
    if (dataType >= OpcUaType_Boolean && dataType <= OpcUaType_DateTime)
        return typeNames[dataType - 1];
    return "(Unrecognized data type)";
}

bool OpcUaItem::digitsOnly(const std::string& text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

void OpcUaItem::dropTarget() {
    if (target)
        target->forgetIt();
    target = nullptr;
}

OpcUa_NodeId OpcUaItem::nodeToRegister(std::uint16_t namespaceIndex,
                                       OpcUa_StatusCode (*parseGuid)(const char*,
                                                                     OpcUa_Guid*)) const {
    OpcUa_NodeId node{};
    node.namespaceIndex = namespaceIndex;
    node.identifierType = identifierType;
    if (identifierType == OpcUa_IdentifierType_Numeric) {
        std::from_chars(identifier.data(), identifier.data() + identifier.size(), node.numeric);
    } else if (identifierType == OpcUa_IdentifierType_Guid) {
        if (parseGuid(identifier.c_str(), &node.guid) != OpcUa_Good)
            node.guid = OpcUa_Guid{};
    } else {
        node.identifierType = OpcUa_IdentifierType_String;
        node.string = identifier.c_str();
    }
    return node;
}

void OpcUaItem::keepRegisteredNode(const OpcUa_NodeId& registered) {
    node_ = registered;
    nodeText_ = registered.string ? registered.string : "";
    registered_ = true;
}

OpcUa_NodeId OpcUaItem::registeredNode() const {
    OpcUa_NodeId node = node_;
    node.string = node_.identifierType == OpcUa_IdentifierType_String ? nodeText_.c_str() : nullptr;
    return node;
}

void OpcUaItem::forgetRegistration() {
    dropTarget();
    value = {};
    text.clear();
    writePending = false;
    binding = bindingNone;
    registered_ = false;
    node_ = {};
    nodeText_.clear();
}

void OpcUaItem::storeValue(const OpcUa_Variant& from, OpcUa_DateTime baseTicks) {
    const auto& v = from.value;
    switch (from.builtInType) {
    case OpcUaType_Boolean:
        value.boolean = v.boolean ? 1 : 0;
        break;
    case OpcUaType_SByte:
    case OpcUaType_Byte:
        value.byte = v.byte;
        break;
    case OpcUaType_Int16:
    case OpcUaType_UInt16:
        value.uint16 = v.uint16;
        break;
    case OpcUaType_Int32:
    case OpcUaType_UInt32:
        value.uint32 = v.uint32;
        break;
    case OpcUaType_Int64:
    case OpcUaType_UInt64:
        value.uint64 = v.uint64;
        break;
    case OpcUaType_Float:
        value.real32 = v.floatValue;
        break;
    case OpcUaType_Double:
        value.real64 = v.doubleValue;
        break;
    case OpcUaType_String:
        text.assign(v.string.data ? v.string.data : "",
                    v.string.data ? static_cast<std::size_t>(std::max(v.string.length, 0)) : 0);
        break;
    case OpcUaType_DateTime:
        value.seconds = secondsOf(v.dateTime, baseTicks);
        break;
    default:
        break;
    }
}

bool OpcUaItem::holdsValue(const OpcUa_Variant& from, OpcUa_DateTime baseTicks) const {
    const auto& v = from.value;
    switch (dataType) {
    case OpcUaType_Boolean:
    case OpcUaType_SByte:
    case OpcUaType_Byte:
        return value.byte == v.byte;
    case OpcUaType_Int16:
    case OpcUaType_UInt16:
        return value.uint16 == v.uint16;
    case OpcUaType_Int32:
    case OpcUaType_UInt32:
        return value.uint32 == v.uint32;
    case OpcUaType_Int64:
    case OpcUaType_UInt64:
        return value.uint64 == v.uint64;
    case OpcUaType_Float:
        return value.real32 == v.floatValue;
    case OpcUaType_Double:
        return value.real64 == v.doubleValue;
    case OpcUaType_String: {
        const std::size_t length =
            v.string.data ? static_cast<std::size_t>(std::max(v.string.length, 0)) : 0;
        return text.size() == length && std::memcmp(text.data(), v.string.data, length) == 0;
    }
    case OpcUaType_DateTime:
        return value.seconds == secondsOf(v.dateTime, baseTicks);
    default:
        return false;
    }
}

OpcUa_Variant OpcUaItem::valueToSend(OpcUa_DateTime baseTicks) const {
    OpcUa_Variant out{};
    out.builtInType = dataType;
    switch (dataType) {
    case OpcUaType_String:
        out.value.string.data = text.c_str();
        out.value.string.length = static_cast<std::int32_t>(text.size());
        break;
    case OpcUaType_DateTime:
        out.value.dateTime = ticksOf(value.seconds, baseTicks);
        break;
    default:
        std::memcpy(&out.value, &value, sizeof value);
        break;
    }
    return out;
}

bool OpcUaItem::valueForScript(TransientObject& out) const {
    switch (dataType) {
    case OpcUaType_Boolean:
        out.setBoolean(value.boolean != 0);
        return true;
    case OpcUaType_SByte:
        out.setInteger(value.sbyte);
        return true;
    case OpcUaType_Byte:
        out.setInteger(value.byte);
        return true;
    case OpcUaType_Int16:
        out.setInteger(value.int16);
        return true;
    case OpcUaType_UInt16:
        out.setInteger(value.uint16);
        return true;
    case OpcUaType_Int32:
    case OpcUaType_UInt32:
        out.setInteger(value.int32);
        return true;
    case OpcUaType_Int64:
        out.setNumber(Script::kindReal, static_cast<double>(value.int64));
        return true;
    case OpcUaType_UInt64:
        out.setNumber(Script::kindReal, static_cast<double>(value.uint64));
        return true;
    case OpcUaType_Float:
        out.setNumber(Script::kindReal, value.real32);
        return true;
    case OpcUaType_Double:
        out.setNumber(Script::kindReal, value.real64);
        return true;
    case OpcUaType_String:
        out.setString(text.c_str());
        return true;
    case OpcUaType_DateTime:
        out.setDateTime(value.seconds);
        return true;
    default:
        return false;
    }
}

bool OpcUaItem::takeScriptValue(const TransientObject& in) {
    const std::uint8_t kind = in.getKind();
    const bool integer = kind == Script::kindInteger;
    switch (dataType) {
    case OpcUaType_Boolean:
        if (kind != Script::kindBoolean)
            return false;
        value.boolean = in.getBoolean() ? 1 : 0;
        return true;
    case OpcUaType_Int64:
        if (!acceptsNumber(in))
            return false;
        value.int64 = integer ? in.getInteger() : truncatedInt64(in.getNumber());
        return true;
    case OpcUaType_UInt64:
        if (!acceptsNumber(in))
            return false;
        value.uint64 = integer ? static_cast<std::uint64_t>(std::int64_t{in.getInteger()})
                               : truncatedUInt64(in.getNumber());
        return true;
    case OpcUaType_Float:
        if (!acceptsNumber(in))
            return false;
        value.real32 = static_cast<float>(integer ? in.getInteger() : in.getNumber());
        return true;
    case OpcUaType_Double:
        if (!acceptsNumber(in))
            return false;
        value.real64 = integer ? in.getInteger() : in.getNumber();
        return true;
    case OpcUaType_String:
        if (kind != Script::kindString)
            return false;
        text = in.getString() ? in.getString() : "";
        return true;
    case OpcUaType_DateTime:
        if (kind != Script::kindDateTime)
            return false;
        value.seconds = in.getNumber();
        return true;
    case OpcUaType_SByte:
    case OpcUaType_Byte:
    case OpcUaType_Int16:
    case OpcUaType_UInt16:
    case OpcUaType_Int32:
    case OpcUaType_UInt32:
        if (!integer)
            return false;
        value.uint64 = 0;
        value.int32 = in.getInteger();
        return true;
    default:
        return false;
    }
}
