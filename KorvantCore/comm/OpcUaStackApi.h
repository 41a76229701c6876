// The calls and records of the OPC UA communication stack as the core uses them. The stack is a
// library of its own, loaded by name when the first OPC UA object activates; what is declared
// here is what the core passes to it and what it relies on in the answers. Texts are UTF-8 and
// terminated; records the stack hands out stay the stack's until the core gives them back with
// the matching clear or delete call.
#pragma once

#include <cstdint>

extern "C" {

// A call's return value, the service result in a response header and the status of a single result
// all have this type, and each must be checked on its own level.
typedef std::uint32_t OpcUa_StatusCode;
// An opaque reference to an object of the stack. Create calls fill it in, and delete calls take
// its address.
typedef void* OpcUa_Handle;
// 100-ns ticks since 1 January 1601 UTC.
typedef std::int64_t OpcUa_DateTime;

// The Bad codes have the highest bit set, which OpcUa_IsBad tests. The core also uses
// OpcUa_BadInternalError itself, when a browse answer is absent or does not hold exactly one
// result.
enum : std::uint32_t {
    OpcUa_Good = 0,
    OpcUa_BadInternalError = 0x80020000,
    OpcUa_BadSecurityModeRejected = 0x80540000,
    OpcUa_BadTooManyPublishRequests = 0x80780000,
    OpcUa_BadNoSubscription = 0x80790000,
};

// Only the highest bit counts: 0x80020000 is bad, while an uncertain status such as 0x40000000
// passes like a good one.
inline bool OpcUa_IsBad(OpcUa_StatusCode status) {
    return (status & 0x80000000u) != 0;
}

// These values come from unrelated sets and repeat each other, so each one fits only the field it
// is named after.
enum : std::uint32_t {
    OpcUa_Attributes_Value = 13,
    // Suits a read that needs the value and its status but no times, as in the import.
    OpcUa_TimestampsToReturn_Neither = 3,
    OpcUa_MonitoringMode_Reporting = 2,
    OpcUa_DataChangeTrigger_StatusValue = 1,
    OpcUa_UserTokenType_Anonymous = 0,
    OpcUa_MessageSecurityMode_None = 1,
    OpcUa_ChannelEvent_Disconnected = 2,
    OpcUa_ChannelSerializer_Binary = 1,
    OpcUa_ApplicationType_Client = 1,
};

// Type ids of the encodeable objects the core meets.
enum : std::uint32_t {
    // The id given to OpcUa_EncodeableObject_Delete must belong to the record being deleted, as
    // the untyped pointer does not tell the stack what it points to.
    OpcUa_CreateSessionResponse_TypeId = 464,
    OpcUa_RegisterNodesResponse_TypeId = 563,
    OpcUa_ReadResponse_TypeId = 634,
    OpcUa_BrowseResponse_TypeId = 530,
    OpcUa_WriteResponse_TypeId = 676,
    OpcUa_CreateMonitoredItemsResponse_TypeId = 752,
    OpcUa_DataChangeNotification_TypeId = 809,
    OpcUa_PublishResponse_TypeId = 827,
    // Names the token's binary encoding, not its type as the ids above do.
    OpcUa_AnonymousIdentityToken_BinaryEncoding = 321,
};

// OPC UA built-in types of item values.
enum : std::uint8_t {
    // The values are contiguous on purpose of range checks: the import accepts Boolean to
    // DateTime, and showDataType marks anything above DateTime as unrecognized. Zero is left for
    // an item whose type is not known yet.
    OpcUaType_Boolean = 1,
    OpcUaType_SByte = 2,
    OpcUaType_Byte = 3,
    OpcUaType_Int16 = 4,
    OpcUaType_UInt16 = 5,
    OpcUaType_Int32 = 6,
    OpcUaType_UInt32 = 7,
    OpcUaType_Int64 = 8,
    OpcUaType_UInt64 = 9,
    OpcUaType_Float = 10,
    OpcUaType_Double = 11,
    OpcUaType_String = 12,
    // The upper end of the supported range. A type added after it would need the checks that
    // compare with this one changed as well.
    OpcUaType_DateTime = 13,
};

// Numeric is 0, so a zero-filled node id is numeric 0 in namespace 0, which is the null node id.
enum : std::uint8_t {
    OpcUa_IdentifierType_Numeric = 0,
    OpcUa_IdentifierType_String = 1,
    OpcUa_IdentifierType_Guid = 2,
    OpcUa_IdentifierType_Opaque = 3,
};

enum : std::uint32_t {
    // Node classes and result masks are bits to be combined: Object and Variable give 3, node
    // class and display name give 20. In a single reference the node class is one value and is
    // compared for equality.
    OpcUa_NodeClass_Object = 1,
    OpcUa_NodeClass_Variable = 2,
    OpcUa_BrowseDirection_Forward = 0,
    OpcUa_BrowseResultMask_NodeClass = 4,
    OpcUa_BrowseResultMask_DisplayName = 16,
    // Numeric identifier in namespace 0 of the folder where the import starts.
    OpcUa_ObjectsFolder = 85,
};

// Describes a type at run time, so that the untyped body of an extension object can be recognized.
struct OpcUa_EncodeableType {
    const char* typeName;
    std::uint32_t typeId;
};

// The members add up to 16 bytes without padding. The import's node key takes the raw bytes and
// depends on this; padding would let equal Guids give different keys.
struct OpcUa_Guid {
    std::uint32_t data1;
    std::uint16_t data2;
    std::uint16_t data3;
    std::uint8_t data4[8];
};

// Points to bytes it does not own. The length is signed and may be negative for a null string, so
// test both the pointer and a length above 0 before using the data.
struct OpcUa_ByteString {
    const std::uint8_t* data;
    std::int32_t length;
};

// The identifiers lie side by side and are not a union: identifierType tells which one counts, and
// the others are to be ignored. Both pointers are borrowed, so a node id that outlives its record
// needs a deep copy.
struct OpcUa_NodeId {
    std::uint16_t namespaceIndex;
    std::uint8_t identifierType;
    std::uint32_t numeric;
    const char* string;
    OpcUa_Guid guid;
    OpcUa_ByteString opaque;
};

// builtInType selects the union member; reading a different one gives meaningless data. A type of
// 0 means that there is no value.
struct OpcUa_Variant {
    std::uint8_t builtInType;
    union {
        std::uint8_t boolean;
        std::int8_t sbyte;
        std::uint8_t byte;
        std::int16_t int16;
        std::uint16_t uint16;
        std::int32_t int32;
        std::uint32_t uint32;
        std::int64_t int64;
        std::uint64_t uint64;
        float floatValue;
        double doubleValue;
        OpcUa_DateTime dateTime;
        // Text with an explicit length, unlike the plain pointers elsewhere. The characters belong
        // to the record around it and must be copied before that is deleted.
        struct {
            const char* data;
            std::int32_t length;
        } string;
    } value;
};

// Each value has its own status. A read that succeeded as a whole can still hold a bad one, so
// check this before the value.
struct OpcUa_DataValue {
    OpcUa_Variant value;
    OpcUa_StatusCode statusCode;
};

// Carries a record of some other type. The body may be cast only after typeId or type has shown
// what it is.
struct OpcUa_ExtensionObject {
    std::uint32_t typeId;
    const OpcUa_EncodeableType* type;
    void* body;
};

// Goes with each service request. The token comes from the CreateSession answer and ties the
// request to its session, and the handle returns in the response header.
struct OpcUa_RequestHeader {
    OpcUa_NodeId authenticationToken;
    OpcUa_DateTime timestamp;
    std::uint32_t requestHandle;
    const char* auditEntryId;
    std::uint32_t timeoutHint;
};

// serviceResult is separate from the status a call returns: the call can succeed while the server
// refuses the service. A header used for several calls holds only the latest answer, so evaluate
// it before the next call.
struct OpcUa_ResponseHeader {
    OpcUa_DateTime timestamp;
    std::uint32_t requestHandle;
    OpcUa_StatusCode serviceResult;
};

// Passed by pointer to a separately built library, as are the other records here, so the order and
// width of the members must match what the library expects. The on/off members are single bytes
// for the same reason.
struct OpcUa_ProxyStubConfiguration {
    std::int32_t traceLevel;
    std::int32_t serializerMaxAlloc;
    std::int32_t serializerMaxStringLength;
    std::int32_t serializerMaxByteStringLength;
    std::int32_t serializerMaxArrayLength;
    std::int32_t serializerMaxMessageSize;
    std::int32_t serializerMaxRecursionDepth;
    std::int32_t threadPoolMinThreads;
    std::int32_t threadPoolMaxThreads;
    std::int32_t threadPoolMaxJobs;
    std::uint8_t threadPoolBlockOnAdd;
    std::uint32_t threadPoolTimeout;
    std::uint8_t listenerThreadPoolEnabled;
    std::uint8_t clientListenerThreadsEnabled;
    std::uint8_t tcpStreamExpectWriteToBlock;
    std::int32_t tcpListenerMaxConnections;
    std::int32_t tcpMaxMessageLength;
    std::int32_t tcpMaxChunkCount;
};

// The configuration of a provider without PKI.
struct OpcUa_PKIConfig {
    std::int32_t providerType; // 0: none
};

// OpcUa_MessageSecurityMode_None is 1, so a zero-filled record does not select it; the mode has to
// be set. The PKI configuration is only pointed to.
struct OpcUa_ChannelSecurity {
    OpcUa_ByteString clientCertificate;
    OpcUa_ByteString clientPrivateKey;
    OpcUa_ByteString serverCertificate;
    const OpcUa_PKIConfig* pkiConfig;
    const char* requestedSecurityPolicyUri;
    std::int32_t requestedLifetime;
    std::int32_t messageSecurityMode;
};

// The policyId of the chosen policy has to be returned to the server in the identity token.
struct OpcUa_UserTokenPolicy {
    const char* policyId;
    std::int32_t tokenType;
    const char* issuedTokenType;
    const char* issuerEndpointUrl;
    const char* securityPolicyUri;
};

// Used in both directions: for the server in an endpoint and for the client in CreateSession.
// OpcUa_ApplicationType_Client is 1, so a client must set the type.
struct OpcUa_ApplicationDescription {
    const char* applicationUri;
    const char* productUri;
    const char* applicationNameLocale;
    const char* applicationName;
    std::int32_t applicationType;
    const char* gatewayServerUri;
    const char* discoveryProfileUri;
};

// GetEndpoints hands out an array of these together with its count. The array goes back through
// OpcUa_EndpointDescription_Clear, which takes that count, and its texts are gone afterwards.
struct OpcUa_EndpointDescription {
    const char* endpointUrl;
    OpcUa_ApplicationDescription server;
    OpcUa_ByteString serverCertificate;
    std::int32_t securityMode;
    const char* securityPolicyUri;
    std::int32_t noOfUserIdentityTokens;
    const OpcUa_UserTokenPolicy* userIdentityTokens;
    const char* transportProfileUri;
    std::uint8_t securityLevel;
};

// The session timeout is a wish in milliseconds; the server's answer contains the one that
// applies.
struct OpcUa_CreateSessionRequest {
    OpcUa_ApplicationDescription clientDescription;
    const char* serverUri;
    const char* endpointUrl;
    const char* sessionName;
    OpcUa_ByteString clientNonce;
    OpcUa_ByteString clientCertificate;
    double requestedSessionTimeout;
    std::uint32_t maxResponseMessageSize;
};

// The authentication token belongs in the headers of later requests. It may point into this
// response, so copy its text or bytes before deleting the response.
struct OpcUa_CreateSessionResponse {
    OpcUa_NodeId sessionId;
    OpcUa_NodeId authenticationToken;
    // This value, not the requested one, tells how long the session lasts without a request.
    double revisedSessionTimeout;
    std::int32_t noOfServerEndpoints;
    const OpcUa_EndpointDescription* serverEndpoints;
};

// Travels as the body of an extension object with OpcUa_AnonymousIdentityToken_BinaryEncoding as
// its type id.
struct OpcUa_AnonymousIdentityToken {
    const char* policyId;
};

// A session has to be activated with this before it can be used for reading, writing or browsing.
struct OpcUa_ActivateSessionRequest {
    OpcUa_ByteString clientSignature;
    // A count without an array beside it, so only 0 makes sense here.
    std::int32_t noOfClientSoftwareCertificates;
    std::int32_t noOfLocaleIds;
    const char* const* localeIds;
    OpcUa_ExtensionObject userIdentityToken;
    OpcUa_ByteString userTokenSignature;
};

// The ids come in the order of the request and are matched by index, so compare the count with the
// number requested first.
struct OpcUa_RegisterNodesResponse {
    std::int32_t noOfRegisteredNodeIds;
    const OpcUa_NodeId* registeredNodeIds;
};

// A null indexRange asks for the whole value and a null dataEncoding for the default one. The
// import fills this record by position, so the order of the members matters there too.
struct OpcUa_ReadValueId {
    OpcUa_NodeId nodeId;
    std::uint32_t attributeId;
    const char* indexRange;
    const char* dataEncoding;
};

// One result per requested node, in request order. The import asks for one node and rejects an
// answer with any other count before it looks at the first result.
struct OpcUa_ReadResponse {
    std::int32_t noOfResults;
    const OpcUa_DataValue* results;
};

struct OpcUa_WriteValue {
    OpcUa_NodeId nodeId;
    std::uint32_t attributeId;
    const char* indexRange;
    OpcUa_DataValue value;
};

// Holds one status per written value, so a write can fail for single nodes although the service
// result is good.
struct OpcUa_WriteResponse {
    std::int32_t noOfResults;
    const OpcUa_StatusCode* results;
};

// Sent as the body of the filter in a monitored item request. A zero trigger would report changes
// of the status alone, so OpcUa_DataChangeTrigger_StatusValue has to be set to get value changes.
struct OpcUa_DataChangeFilter {
    std::int32_t trigger;
    std::uint32_t deadbandType; // 0: none
    double deadbandValue;
};

struct OpcUa_MonitoredItemCreateRequest {
    OpcUa_ReadValueId itemToMonitor;
    std::int32_t monitoringMode;
    // Chosen by the client and returned in each notification for the item; it is the link from a
    // reported value back to its item.
    std::uint32_t clientHandle;
    double samplingInterval;
    OpcUa_ExtensionObject filter;
    // How many changes the server keeps between two publish answers; discardOldest decides which
    // one gives way when the queue is full.
    std::uint32_t queueSize;
    std::uint8_t discardOldest;
};

// The id means something only when the status is not bad. Single items can be refused while others
// in the same request are created.
struct OpcUa_MonitoredItemCreateResult {
    OpcUa_StatusCode statusCode;
    std::uint32_t monitoredItemId;
};

struct OpcUa_CreateMonitoredItemsResponse {
    std::int32_t noOfResults;
    const OpcUa_MonitoredItemCreateResult* results;
};

// Pairs the subscription id of a publish answer with the sequence number of its message. It goes
// out with a later publish request, after which the server can drop that message.
struct OpcUa_SubscriptionAcknowledgement {
    std::uint32_t subscriptionId;
    std::uint32_t sequenceNumber;
};

// Has no node id: the item is found by the clientHandle given when it was created.
struct OpcUa_MonitoredItemNotification {
    std::uint32_t clientHandle;
    OpcUa_DataValue value;
};

struct OpcUa_DataChangeNotification {
    std::int32_t noOfMonitoredItems;
    const OpcUa_MonitoredItemNotification* monitoredItems;
};

// The entries can be of different kinds, so check each one's type before casting its body. A
// message without entries is a keep-alive and is not acknowledged.
struct OpcUa_NotificationMessage {
    std::uint32_t sequenceNumber;
    std::int32_t noOfNotificationData;
    const OpcUa_ExtensionObject* notificationData;
};

// Contains its own response header because publishing is asynchronous: neither BeginPublish nor
// the completion callback has a header parameter.
struct OpcUa_PublishResponse {
    OpcUa_ResponseHeader responseHeader;
    std::uint32_t subscriptionId;
    OpcUa_NotificationMessage notificationMessage;
};

// Zero-filled, it selects no view, so the whole address space is browsed.
struct OpcUa_ViewDescription {
    OpcUa_NodeId viewId;
    OpcUa_DateTime timestamp;
    std::uint32_t viewVersion;
};

// The import fills this by position, so members must not be reordered. A null referenceTypeId
// follows references of all types, which leaves includeSubtypes without effect.
struct OpcUa_BrowseDescription {
    OpcUa_NodeId nodeId;
    std::int32_t browseDirection;
    OpcUa_NodeId referenceTypeId;
    std::uint8_t includeSubtypes;
    std::uint32_t nodeClassMask;
    std::uint32_t resultMask;
};

// Filled only as far as resultMask asked for it, so the node class mask bit is needed for the
// import to tell Objects from variables. The display name may be null.
struct OpcUa_ReferenceDescription {
    OpcUa_NodeId nodeId;
    std::int32_t nodeClass;
    const char* displayName;
};

struct OpcUa_BrowseResult {
    OpcUa_StatusCode statusCode;
    // Empty when the answer is complete. Otherwise it goes to BrowseNext for the remaining
    // references, and its bytes belong to this response.
    OpcUa_ByteString continuationPoint;
    std::int32_t noOfReferences;
    const OpcUa_ReferenceDescription* references;
};

// The answer of Browse and of BrowseNext.
struct OpcUa_BrowseResponse {
    // One result for each node browsed; the import browses one node at a time and expects exactly
    // one.
    std::int32_t noOfResults;
    const OpcUa_BrowseResult* results;
};

// Channel state changes, on a thread of the stack.
typedef OpcUa_StatusCode (*OpcUa_Channel_PfnConnectionStateChanged)(OpcUa_Handle channel,
                                                                    void* callbackData,
                                                                    std::int32_t event,
                                                                    OpcUa_StatusCode status);
// The answer to an asynchronous request, on a thread of the stack; the response is the core's
// to delete.
typedef void (*OpcUa_Channel_PfnRequestComplete)(OpcUa_Handle channel, void* response,
                                                 std::uint32_t responseTypeId, void* callbackData,
                                                 OpcUa_StatusCode status);

} // extern "C"

// The entry points, in the order the binding looks them up.
#define OPCUA_STACK_ENTRY_POINTS(X)                                                                \
    X(OpcUa_P_Initialize, OpcUa_StatusCode (*)(OpcUa_Handle*))                                     \
    X(OpcUa_P_Clean, OpcUa_StatusCode (*)(OpcUa_Handle*))                                          \
    X(OpcUa_ProxyStub_Initialize,                                                                  \
      OpcUa_StatusCode (*)(OpcUa_Handle, const OpcUa_ProxyStubConfiguration*))                     \
    X(OpcUa_ProxyStub_Clear, void (*)())                                                           \
    X(OpcUa_PKIProvider_Create, OpcUa_StatusCode (*)(const OpcUa_PKIConfig*, OpcUa_Handle*))       \
    X(OpcUa_PKIProvider_Delete, OpcUa_StatusCode (*)(OpcUa_Handle*))                               \
    X(OpcUa_ResponseHeader_Initialize, void (*)(OpcUa_ResponseHeader*))                            \
    X(OpcUa_ResponseHeader_Clear, void (*)(OpcUa_ResponseHeader*))                                 \
    X(OpcUa_RequestHeader_Initialize, void (*)(OpcUa_RequestHeader*))                              \
    X(OpcUa_RequestHeader_Clear, void (*)(OpcUa_RequestHeader*))                                   \
    X(OpcUa_Channel_Create, OpcUa_StatusCode (*)(OpcUa_Handle*, std::int32_t))                     \
    X(OpcUa_Channel_Connect,                                                                       \
      OpcUa_StatusCode (*)(OpcUa_Handle, const char*, OpcUa_Channel_PfnConnectionStateChanged,     \
                           void*, const OpcUa_ChannelSecurity*, std::uint32_t))                    \
    X(OpcUa_Channel_Disconnect, OpcUa_StatusCode (*)(OpcUa_Handle))                                \
    X(OpcUa_Channel_Delete, void (*)(OpcUa_Handle*))                                               \
    X(OpcUa_ClientApi_GetEndpoints,                                                                \
      OpcUa_StatusCode (*)(OpcUa_Handle, const OpcUa_RequestHeader*, const char*, std::int32_t,    \
                           const char* const*, OpcUa_ResponseHeader*, std::int32_t*,               \
                           OpcUa_EndpointDescription**))                                           \
    X(OpcUa_ClientApi_CreateSession,                                                               \
      OpcUa_StatusCode (*)(OpcUa_Handle, const OpcUa_RequestHeader*,                               \
                           const OpcUa_CreateSessionRequest*, OpcUa_ResponseHeader*,               \
                           OpcUa_CreateSessionResponse**))                                         \
    X(OpcUa_ClientApi_ActivateSession,                                                             \
      OpcUa_StatusCode (*)(OpcUa_Handle, const OpcUa_RequestHeader*,                               \
                           const OpcUa_ActivateSessionRequest*, OpcUa_ResponseHeader*))            \
    X(OpcUa_ClientApi_CloseSession, OpcUa_StatusCode (*)(OpcUa_Handle, const OpcUa_RequestHeader*, \
                                                         std::uint8_t, OpcUa_ResponseHeader*))     \
    X(OpcUa_ClientApi_RegisterNodes,                                                               \
      OpcUa_StatusCode (*)(OpcUa_Handle, const OpcUa_RequestHeader*, std::int32_t,                 \
                           const OpcUa_NodeId*, OpcUa_ResponseHeader*,                             \
                           OpcUa_RegisterNodesResponse**))                                         \
    X(OpcUa_ClientApi_UnregisterNodes,                                                             \
      OpcUa_StatusCode (*)(OpcUa_Handle, const OpcUa_RequestHeader*, std::int32_t,                 \
                           const OpcUa_NodeId*, OpcUa_ResponseHeader*))                            \
    X(OpcUa_ClientApi_Read,                                                                        \
      OpcUa_StatusCode (*)(OpcUa_Handle, const OpcUa_RequestHeader*, double, std::int32_t,         \
                           std::int32_t, const OpcUa_ReadValueId*, OpcUa_ResponseHeader*,          \
                           OpcUa_ReadResponse**))                                                  \
    X(OpcUa_ClientApi_Write,                                                                       \
      OpcUa_StatusCode (*)(OpcUa_Handle, const OpcUa_RequestHeader*, std::int32_t,                 \
                           const OpcUa_WriteValue*, OpcUa_ResponseHeader*, OpcUa_WriteResponse**)) \
    X(OpcUa_ClientApi_CreateSubscription,                                                          \
      OpcUa_StatusCode (*)(OpcUa_Handle, const OpcUa_RequestHeader*, double, std::uint32_t,        \
                           std::uint32_t, std::uint32_t, std::uint8_t, std::uint8_t,               \
                           OpcUa_ResponseHeader*, std::uint32_t*, double*))                        \
    X(OpcUa_ClientApi_CreateMonitoredItems,                                                        \
      OpcUa_StatusCode (*)(OpcUa_Handle, const OpcUa_RequestHeader*, std::uint32_t, std::int32_t,  \
                           std::int32_t, const OpcUa_MonitoredItemCreateRequest*,                  \
                           OpcUa_ResponseHeader*, OpcUa_CreateMonitoredItemsResponse**))           \
    X(OpcUa_ClientApi_DeleteSubscriptions,                                                         \
      OpcUa_StatusCode (*)(OpcUa_Handle, const OpcUa_RequestHeader*, std::int32_t,                 \
                           const std::uint32_t*, OpcUa_ResponseHeader*))                           \
    X(OpcUa_ClientApi_BeginPublish,                                                                \
      OpcUa_StatusCode (*)(OpcUa_Handle, const OpcUa_RequestHeader*, std::int32_t,                 \
                           const OpcUa_SubscriptionAcknowledgement*,                               \
                           OpcUa_Channel_PfnRequestComplete, void*))                               \
    X(OpcUa_ClientApi_Browse,                                                                      \
      OpcUa_StatusCode (*)(OpcUa_Handle, const OpcUa_RequestHeader*, const OpcUa_ViewDescription*, \
                           std::uint32_t, std::int32_t, const OpcUa_BrowseDescription*,            \
                           OpcUa_ResponseHeader*, OpcUa_BrowseResponse**))                         \
    X(OpcUa_ClientApi_BrowseNext,                                                                  \
      OpcUa_StatusCode (*)(OpcUa_Handle, const OpcUa_RequestHeader*, std::uint8_t, std::int32_t,   \
                           const OpcUa_ByteString*, OpcUa_ResponseHeader*,                         \
                           OpcUa_BrowseResponse**))                                                \
    X(OpcUa_EndpointDescription_Clear, void (*)(OpcUa_EndpointDescription*, std::int32_t))         \
    X(OpcUa_EncodeableObject_Delete, void (*)(std::uint32_t, void**))                              \
    X(OpcUa_Guid_FromString, OpcUa_StatusCode (*)(const char*, OpcUa_Guid*))                       \
    X(OpcUa_Guid_ToStringA, void (*)(const OpcUa_Guid*, char*))
