// The OPC UA stack double: the stack's calls over a server of nodes held in memory. Responses
// own their memory in holders that the delete call frees by type; Publish answers and channel
// events run on threads of their own.
#include "tests/KorvantCore/comm/OpcUaStackDouble.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

// C linkage keeps the names unmangled and default visibility exports them, so that a loader can
// find them by their plain names in the built library.
#define DOUBLE_API extern "C" __attribute__((visibility("default")))

// A const object at namespace scope normally has internal linkage; the extern in DOUBLE_API makes
// this one visible outside the library.
DOUBLE_API const OpcUa_EncodeableType OpcUa_UserTokenPolicy_EncodeableType = {"UserTokenPolicy",
                                                                              304};
// CreateMonitoredItems recognizes a filter by the address of this object, not by its name or
// number, so the client has to use the exported one.
DOUBLE_API const OpcUa_EncodeableType OpcUa_DataChangeFilter_EncodeableType = {"DataChangeFilter",
                                                                               722};

namespace {

// The default endpoint policy, and the only one for which the endpoint reports security mode 1.
constexpr const char* noneUri = "http://opcfoundation.org/UA/SecurityPolicy#None";

// One variable of the simulated address space. For a string the characters are in text and the
// pointer inside value stays null, so a copy of the node never refers to memory of somebody else.
struct Node {
    OpcUa_Variant value{};
    std::string text;
    OpcUa_StatusCode status = OpcUa_Good;
};

// One item the client asked to have watched. The node is kept as its keyOf text, so that a change
// can be matched by comparing strings.
struct Monitored {
    std::uint32_t subscription;
    // Chosen by the client and sent back unchanged in notifications, which is how it finds the
    // item.
    std::uint32_t clientHandle;
    std::string node;
};

// A publish request waiting for its answer. Callback and data are kept because the answer comes
// later, when a test changes a value.
struct Publish {
    OpcUa_Handle channel;
    OpcUa_Channel_PfnRequestComplete callback;
    void* data;
};

// An edge from a parent to a child. The identifier is text even for numeric nodes and is converted
// when a Browse answer is built.
struct Reference {
    std::uint16_t ns;
    std::uint8_t type;
    std::string identifier;
    std::int32_t nodeClass;
    std::string displayName;
};

// The callback is null from creation until the channel is connected, and DropChannels passes over
// such a channel.
struct Channel {
    OpcUa_Channel_PfnConnectionStateChanged callback = nullptr;
    void* data = nullptr;
};

// The whole state of the simulated server. Services and controls lock the mutex before they touch
// it, since the stack calls come from the test's thread as well as from the threads the double
// starts.
struct Server {
    // Not recursive: helpers such as note, failure and browseFrom rely on the caller's lock, and
    // client callbacks must run without it.
    std::mutex mutex;
    std::map<std::string, Node> nodes;
    std::string policy = noneUri;
    // Keyed by the short call name that each service passes to failure().
    std::map<std::string, OpcUa_StatusCode> failures;
    // Maps a requested interval to the granted one. The requested value must match exactly.
    std::map<double, double> revisions;
    std::string log;
    std::map<OpcUa_Handle, Channel> channels;
    std::uint32_t nextSubscription = 1;
    std::map<std::uint32_t, OpcUa_Handle> subscriptions;
    std::vector<Monitored> monitored;
    // A queue, so the oldest request is answered first.
    std::deque<Publish> publishes;
    // Successful initializations minus clean-ups; 0 means the stack has been released.
    std::int32_t platforms = 0;
    std::map<std::string, std::vector<Reference>> references;
    // Shared by all subscriptions. It is raised before use, so the first notification carries 1.
    std::uint32_t sequence = 0;
};

// The function-local static is built on first use, independent of the order in which other globals
// are set up. Its address also serves as the non-null platform and PKI handle.
Server& server() {
    static Server instance;
    return instance;
}

// The caller must hold the mutex. The line break added here is what the tests split the log on.
void note(const std::string& line) {
    server().log += line + "\n";
}

// The caller must hold the mutex. Without a staged failure the result is OpcUa_Good, which lets
// callers test it directly in an if. An entry is not used up, so every later call of that name
// fails too until the reset.
OpcUa_StatusCode failure(const char* call) {
    const auto found = server().failures.find(call);
    return found == server().failures.end() ? OpcUa_Good : found->second;
}

std::string guidText(const OpcUa_Guid& g) {
    // The text has 32 digits and 4 hyphens, 36 characters in all, so 40 leaves room for the
    // terminator. The digits are lower case, and a test that names a GUID node has to write it
    // that way to get the same key.
    char text[40];
    std::snprintf(text, sizeof text, "%08x-%04x-%04x-%02x%02x-%02x%02x%02x%02x%02x%02x", g.data1,
                  g.data2, g.data3, g.data4[0], g.data4[1], g.data4[2], g.data4[3], g.data4[4],
                  g.data4[5], g.data4[6], g.data4[7]);
    return text;
}

// Builds the one form in which nodes are stored, looked up and logged, for example
// ns=2;s=Line1.Temp or ns=0;i=85. Type 0 gives i, type 2 gives g and anything else s.
std::string keyOf(std::uint16_t ns, std::uint8_t type, const std::string& identifier) {
    const char* letter = type == 0 ? "i" : type == 2 ? "g" : "s";
    return "ns=" + std::to_string(ns) + ";" + letter + "=" + identifier;
}

// The page size is fixed and does not depend on the limit the client asks for, so 2500 references
// take three answers: 1000, 1000 and 500.
constexpr std::size_t referencesPerBrowse = 1000;

// Brings a node id from a request to the same key that the controls build from plain text. A null
// string counts as an empty identifier.
std::string keyOf(const OpcUa_NodeId& node) {
    if (node.identifierType == OpcUa_IdentifierType_Numeric)
        return keyOf(node.namespaceIndex, 0, std::to_string(node.numeric));
    if (node.identifierType == OpcUa_IdentifierType_Guid)
        return keyOf(node.namespaceIndex, 2, guidText(node.guid));
    return keyOf(node.namespaceIndex, 1, node.string ? node.string : "");
}

// Gives the value as it appears in the Write lines of the log, where the tests compare it word for
// word.
std::string valueText(const OpcUa_Variant& v) {
    char text[64];
    switch (v.builtInType) {
    case OpcUaType_Boolean:
        return v.value.boolean ? "true" : "false";
    case OpcUaType_SByte:
        return std::to_string(v.value.sbyte);
    case OpcUaType_Byte:
        return std::to_string(v.value.byte);
    case OpcUaType_Int16:
        return std::to_string(v.value.int16);
    case OpcUaType_UInt16:
        return std::to_string(v.value.uint16);
    case OpcUaType_Int32:
        return std::to_string(v.value.int32);
    case OpcUaType_UInt32:
        return std::to_string(v.value.uint32);
    case OpcUaType_Int64:
        return std::to_string(v.value.int64);
    case OpcUaType_UInt64:
        return std::to_string(v.value.uint64);
    case OpcUaType_Float:
        // Six significant digits are enough for a short, readable float.
        std::snprintf(text, sizeof text, "%g", v.value.floatValue);
        return text;
    case OpcUaType_Double:
        // 17 significant digits identify every double, so a wrong conversion cannot hide behind
        // rounding. Whole numbers stay short (5 prints as 5), while 0.1 prints as
        // 0.10000000000000001.
        std::snprintf(text, sizeof text, "%.17g", v.value.doubleValue);
        return text;
    case OpcUaType_String:
        // The quotes tell a string "5" from a number 5. The text is taken by length, as it need
        // not be terminated, and a null pointer or negative length gives an empty string.
        return "\"" +
               std::string(v.value.string.data ? v.value.string.data : "",
                           static_cast<std::size_t>(std::max(v.value.string.length, 0))) +
               "\"";
    case OpcUaType_DateTime:
        return "@" + std::to_string(v.value.dateTime);
    default:
        return "?";
    }
}

// A node's value with its text kept by the node.
void storeNodeValue(Node& node, const OpcUa_Variant& value) {
    // The plain copy would leave a pointer to the caller's characters, which may be gone after the
    // call. The bytes are therefore moved into text and the pointer is set to null; dataValueOf
    // supplies a fresh one when the value is sent.
    node.value = value;
    if (value.builtInType == OpcUaType_String) {
        node.text.assign(value.value.string.data ? value.value.string.data : "",
                         static_cast<std::size_t>(std::max(value.value.string.length, 0)));
        node.value.value.string = {nullptr, static_cast<std::int32_t>(node.text.size())};
    }
}

// Responses and what they point at.
struct ReadHolder {
    // The response must stay the first member. The client gets its address, and
    // OpcUa_EncodeableObject_Delete casts that address back to the holder. The same goes for the
    // other response holders below.
    OpcUa_ReadResponse response{};
    std::vector<OpcUa_DataValue> results;
    // A deque does not move its elements when it grows at the end, so pointers to earlier texts
    // stay valid. In a vector, short strings would move and leave the results pointing at freed
    // memory.
    std::deque<std::string> texts;
};
struct WriteHolder {
    // First member for the reason given at ReadHolder; its result pointer refers to the vector
    // that follows.
    OpcUa_WriteResponse response{};
    std::vector<OpcUa_StatusCode> results;
};
struct RegisterHolder {
    OpcUa_RegisterNodesResponse response{};
    std::vector<OpcUa_NodeId> nodes;
    // Copies of string identifiers, so that the ids given back do not point into the client's
    // request.
    std::deque<std::string> texts;
};
struct SessionHolder {
    OpcUa_CreateSessionResponse response{};
    // The response's token points here and is therefore valid only until the response is deleted.
    std::string token = "session-token";
};
struct MonitorHolder {
    OpcUa_CreateMonitoredItemsResponse response{};
    std::vector<OpcUa_MonitoredItemCreateResult> results;
};
struct PublishHolder {
    OpcUa_PublishResponse response{};
    // The parts form a chain: the response points to the notification, that to changes, and
    // changes to items. Keeping them in one holder means that one delete frees them all.
    OpcUa_ExtensionObject notification{};
    OpcUa_DataChangeNotification changes{};
    std::vector<OpcUa_MonitoredItemNotification> items;
    std::string text;
};
struct BrowseHolder {
    OpcUa_BrowseResponse response{};
    OpcUa_BrowseResult result{};
    std::vector<OpcUa_ReferenceDescription> references;
    std::deque<std::string> texts;
    // The bytes of the continuation point; empty when no page follows.
    std::string point;
};
// Endpoints have no response object around them, so this holder cannot be found by a cast as the
// others are. The strings and token policies that the descriptions point to are kept beside them.
struct EndpointHolder {
    std::vector<OpcUa_EndpointDescription> endpoints;
    std::vector<OpcUa_UserTokenPolicy> policies;
    std::string url;
    std::string policy;
};
// Finds the holder by the address of the endpoint array, the only thing the clear call passes.
// Guarded by the server's mutex as well.
std::map<OpcUa_EndpointDescription*, std::unique_ptr<EndpointHolder>> endpointHolders;

// Joins the stored value with the node's status. A string is copied into the response's own texts
// first, so that a later change of the node cannot alter an answer already given.
OpcUa_DataValue dataValueOf(const Node& node, std::deque<std::string>& texts) {
    OpcUa_DataValue value{node.value, node.status};
    if (node.value.builtInType == OpcUaType_String) {
        texts.push_back(node.text);
        value.value.value.string = {texts.back().c_str(),
                                    static_cast<std::int32_t>(texts.back().size())};
    }
    return value;
}

} // namespace

// Platform, proxy, PKI and headers.

DOUBLE_API OpcUa_StatusCode OpcUa_P_Initialize(OpcUa_Handle* platform) {
    std::lock_guard lock(server().mutex);
    note("P_Initialize");
    if (const OpcUa_StatusCode status = failure("P_Initialize"))
        return status;
    // Counted only on success, so a failed initialization needs no clean-up to bring the count
    // back to 0.
    ++server().platforms;
    *platform = &server();
    return OpcUa_Good;
}

DOUBLE_API OpcUa_StatusCode OpcUa_P_Clean(OpcUa_Handle* platform) {
    std::lock_guard lock(server().mutex);
    note("P_Clean");
    // No check against going below 0: an extra clean-up gives a count other than 0, which the
    // tests would notice.
    --server().platforms;
    *platform = nullptr;
    return OpcUa_Good;
}

DOUBLE_API OpcUa_StatusCode OpcUa_ProxyStub_Initialize(OpcUa_Handle,
                                                       const OpcUa_ProxyStubConfiguration* c) {
    std::lock_guard lock(server().mutex);
    note("ProxyStub_Initialize trace=" + std::to_string(c->traceLevel) +
         " depth=" + std::to_string(c->serializerMaxRecursionDepth));
    return failure("ProxyStub_Initialize");
}

DOUBLE_API void OpcUa_ProxyStub_Clear() {
    std::lock_guard lock(server().mutex);
    note("ProxyStub_Clear");
}

DOUBLE_API OpcUa_StatusCode OpcUa_PKIProvider_Create(const OpcUa_PKIConfig*, OpcUa_Handle* pki) {
    std::lock_guard lock(server().mutex);
    note("PKIProvider_Create");
    *pki = &server();
    return failure("PKIProvider_Create");
}

DOUBLE_API OpcUa_StatusCode OpcUa_PKIProvider_Delete(OpcUa_Handle* pki) {
    std::lock_guard lock(server().mutex);
    note("PKIProvider_Delete");
    *pki = nullptr;
    return OpcUa_Good;
}

// Leaves no trace in the log, unlike the matching clear call, whose place in the teardown is
// checked by a test.
DOUBLE_API void OpcUa_ResponseHeader_Initialize(OpcUa_ResponseHeader* header) {
    *header = {};
}

DOUBLE_API void OpcUa_ResponseHeader_Clear(OpcUa_ResponseHeader* header) {
    std::lock_guard lock(server().mutex);
    note("ResponseHeader_Clear");
    *header = {};
}

// The request header calls are not logged, so they cannot get between the service calls whose
// order the tests compare.
DOUBLE_API void OpcUa_RequestHeader_Initialize(OpcUa_RequestHeader* header) {
    *header = {};
}

DOUBLE_API void OpcUa_RequestHeader_Clear(OpcUa_RequestHeader* header) {
    *header = {};
}

// Channels.

DOUBLE_API OpcUa_StatusCode OpcUa_Channel_Create(OpcUa_Handle* channel, std::int32_t serializer) {
    std::lock_guard lock(server().mutex);
    note("Channel_Create serializer=" + std::to_string(serializer));
    // Checked before anything is allocated, so a failed creation leaves no channel to delete and
    // the count of open channels unchanged.
    if (const OpcUa_StatusCode status = failure("Channel_Create"))
        return status;
    *channel = new int(0);
    // From here on the channel counts as open, even before it is connected.
    server().channels[*channel] = {};
    return OpcUa_Good;
}

DOUBLE_API OpcUa_StatusCode OpcUa_Channel_Connect(OpcUa_Handle channel, const char* url,
                                                  OpcUa_Channel_PfnConnectionStateChanged callback,
                                                  void* data, const OpcUa_ChannelSecurity* security,
                                                  std::uint32_t timeout) {
    std::lock_guard lock(server().mutex);
    // Everything that decides the security of the connection goes into the log line. The length of
    // the certificate is what tells the connect for the endpoint query, 0, from the one for the
    // session, 3.
    note(std::string("Channel_Connect ") + url + " policy=" + security->requestedSecurityPolicyUri +
         " mode=" + std::to_string(security->messageSecurityMode) + " lifetime=" +
         std::to_string(security->requestedLifetime) + " timeout=" + std::to_string(timeout) +
         " certificate=" + std::to_string(security->serverCertificate.length) +
         (data ? " with data" : ""));
    if (const OpcUa_StatusCode status = failure("Channel_Connect"))
        return status;
    // Replaces the entry, so after a second connect on the same handle only the newer callback is
    // told of a lost channel.
    server().channels[channel] = {callback, data};
    return OpcUa_Good;
}

// Only logs. The channel still counts as open and keeps its waiting publish requests until it is
// deleted, so a client that disconnects but forgets to delete is found out.
DOUBLE_API OpcUa_StatusCode OpcUa_Channel_Disconnect(OpcUa_Handle) {
    std::lock_guard lock(server().mutex);
    note("Channel_Disconnect");
    return OpcUa_Good;
}

DOUBLE_API void OpcUa_Channel_Delete(OpcUa_Handle* channel) {
    std::lock_guard lock(server().mutex);
    note("Channel_Delete");
    // Both removals need the handle's value, so they come before the delete. Requests of this
    // channel must go too, or a later change would call back into a client that has closed it.
    Server& s = server();
    s.channels.erase(*channel);
    std::erase_if(s.publishes, [&](const Publish& p) { return p.channel == *channel; });
    delete static_cast<int*>(*channel);
    *channel = nullptr;
}

// Session services.

DOUBLE_API OpcUa_StatusCode OpcUa_ClientApi_GetEndpoints(OpcUa_Handle, const OpcUa_RequestHeader*,
                                                         const char* url, std::int32_t profileCount,
                                                         const char* const* profiles,
                                                         OpcUa_ResponseHeader* response,
                                                         std::int32_t* count,
                                                         OpcUa_EndpointDescription** endpoints) {
    std::lock_guard lock(server().mutex);
    // The first profile is read only if the count says that there is one.
    note(std::string("GetEndpoints ") + url + " profiles=" + std::to_string(profileCount) + " " +
         (profileCount > 0 ? profiles[0] : ""));
    *response = {};
    if (const OpcUa_StatusCode status = failure("GetEndpoints"))
        return status;
    // The holder is on the heap and stays there when its owner is moved into the map, so the
    // pointers into it that are set below remain valid.
    auto holder = std::make_unique<EndpointHolder>();
    holder->url = url;
    holder->policy = server().policy;
    // The only token offered is the anonymous one, and its id has to come back in ActivateSession.
    holder->policies.push_back(
        {"anonymous-policy", OpcUa_UserTokenType_Anonymous, nullptr, nullptr, nullptr});
    OpcUa_EndpointDescription e{};
    e.endpointUrl = holder->url.c_str();
    e.server = {
        "urn:double:server", "urn:double:product", "en", "Double Server", 0, nullptr, nullptr};
    // Static, because the description passes only a pointer to these bytes.
    static const std::uint8_t certificate[3] = {1, 2, 3};
    e.serverCertificate = {certificate, 3};
    // In OPC UA mode 1 means no security and 3 means sign and encrypt. With any policy but the
    // default, the server thus offers no open endpoint.
    e.securityMode = holder->policy == noneUri ? 1 : 3;
    e.securityPolicyUri = holder->policy.c_str();
    e.noOfUserIdentityTokens = 1;
    e.userIdentityTokens = holder->policies.data();
    holder->endpoints.push_back(e);
    *count = 1;
    *endpoints = holder->endpoints.data();
    // From here the map owns the array, until the client passes the same pointer to
    // OpcUa_EndpointDescription_Clear.
    endpointHolders[*endpoints] = std::move(holder);
    return OpcUa_Good;
}

DOUBLE_API void OpcUa_EndpointDescription_Clear(OpcUa_EndpointDescription* endpoints,
                                                std::int32_t) {
    std::lock_guard lock(server().mutex);
    // Frees the descriptions with all their texts. A pointer that is not in the map is ignored.
    endpointHolders.erase(endpoints);
}

DOUBLE_API OpcUa_StatusCode OpcUa_ClientApi_CreateSession(OpcUa_Handle, const OpcUa_RequestHeader*,
                                                          const OpcUa_CreateSessionRequest* request,
                                                          OpcUa_ResponseHeader* response,
                                                          OpcUa_CreateSessionResponse** out) {
    std::lock_guard lock(server().mutex);
    note(std::string("CreateSession ") + request->sessionName + " server=" + request->serverUri +
         " nonce=" + std::to_string(request->clientNonce.length));
    *response = {};
    if (const OpcUa_StatusCode status = failure("CreateSession"))
        return status;
    // Allocated only after the failure check. The client owns the response and frees it with
    // OpcUa_EncodeableObject_Delete.
    auto* holder = new SessionHolder;
    holder->response.authenticationToken = {
        0, OpcUa_IdentifierType_String, 0, holder->token.c_str(), {}};
    *out = &holder->response;
    return OpcUa_Good;
}

DOUBLE_API OpcUa_StatusCode OpcUa_ClientApi_ActivateSession(
    OpcUa_Handle, const OpcUa_RequestHeader* header, const OpcUa_ActivateSessionRequest* request,
    OpcUa_ResponseHeader* response) {
    std::lock_guard lock(server().mutex);
    // The body is taken to be an anonymous token, which is the only kind the endpoint offers. A
    // missing body or id is logged as empty text.
    const auto* token =
        static_cast<const OpcUa_AnonymousIdentityToken*>(request->userIdentityToken.body);
    // The authentication token is taken from the request header, which shows whether the client
    // carried it over from the CreateSession response.
    note("ActivateSession token=" + std::to_string(request->userIdentityToken.typeId) +
         " policy=" + (token && token->policyId ? token->policyId : "") + " authentication=" +
         (header->authenticationToken.string ? header->authenticationToken.string : ""));
    *response = {};
    return failure("ActivateSession");
}

DOUBLE_API OpcUa_StatusCode OpcUa_ClientApi_CloseSession(OpcUa_Handle, const OpcUa_RequestHeader*,
                                                         std::uint8_t deleteSubscriptions,
                                                         OpcUa_ResponseHeader* response) {
    std::lock_guard lock(server().mutex);
    // The flag is only logged; subscriptions and monitored items are dropped by
    // DeleteSubscriptions.
    note("CloseSession deleteSubscriptions=" + std::to_string(deleteSubscriptions));
    *response = {};
    return OpcUa_Good;
}

// Nodes.

DOUBLE_API OpcUa_StatusCode OpcUa_ClientApi_RegisterNodes(OpcUa_Handle, const OpcUa_RequestHeader*,
                                                          std::int32_t count,
                                                          const OpcUa_NodeId* nodes,
                                                          OpcUa_ResponseHeader* response,
                                                          OpcUa_RegisterNodesResponse** out) {
    std::lock_guard lock(server().mutex);
    std::string line = "RegisterNodes";
    auto* holder = new RegisterHolder;
    for (std::int32_t i = 0; i < count; ++i) {
        line += " " + keyOf(nodes[i]);
        // The server gives back the same id under which the node was registered. Whether the node
        // exists is not checked, so an unknown one is discovered only by Read.
        OpcUa_NodeId copy = nodes[i];
        if (copy.identifierType == OpcUa_IdentifierType_String) {
            holder->texts.push_back(copy.string ? copy.string : "");
            copy.string = holder->texts.back().c_str();
        }
        holder->nodes.push_back(copy);
    }
    note(line);
    *response = {};
    // The request is logged first, so a failed attempt is visible too. The holder has not been
    // handed out yet and must be freed here.
    if (const OpcUa_StatusCode status = failure("RegisterNodes")) {
        delete holder;
        return status;
    }
    holder->response = {count, holder->nodes.data()};
    *out = &holder->response;
    return OpcUa_Good;
}

DOUBLE_API OpcUa_StatusCode OpcUa_ClientApi_UnregisterNodes(OpcUa_Handle,
                                                            const OpcUa_RequestHeader*,
                                                            std::int32_t count, const OpcUa_NodeId*,
                                                            OpcUa_ResponseHeader* response) {
    std::lock_guard lock(server().mutex);
    // Only the number of nodes is kept, which is enough to see that each group releases its own.
    note("UnregisterNodes " + std::to_string(count));
    *response = {};
    return OpcUa_Good;
}

DOUBLE_API OpcUa_StatusCode OpcUa_ClientApi_Read(OpcUa_Handle, const OpcUa_RequestHeader*,
                                                 double maxAge, std::int32_t timestamps,
                                                 std::int32_t count, const OpcUa_ReadValueId* ids,
                                                 OpcUa_ResponseHeader* response,
                                                 OpcUa_ReadResponse** out) {
    std::lock_guard lock(server().mutex);
    std::string line = "Read maxAge=" + std::to_string(static_cast<int>(maxAge)) +
                       " timestamps=" + std::to_string(timestamps);
    auto* holder = new ReadHolder;
    for (std::int32_t i = 0; i < count; ++i) {
        const std::string key = keyOf(ids[i].nodeId);
        line += " " + key;
        const auto node = server().nodes.find(key);
        // A missing node spoils only its own result: the call as a whole still succeeds, and the
        // other nodes get their values. The client must check each result.
        holder->results.push_back(node == server().nodes.end()
                                      ? OpcUa_DataValue{{}, 0x80340000}
                                      : dataValueOf(node->second, holder->texts));
    }
    note(line);
    *response = {};
    if (const OpcUa_StatusCode status = failure("Read")) {
        delete holder;
        return status;
    }
    // The pointer is taken after the last push_back, since a growing vector may move its elements.
    holder->response = {count, holder->results.data()};
    *out = &holder->response;
    return OpcUa_Good;
}

DOUBLE_API OpcUa_StatusCode OpcUa_ClientApi_Write(OpcUa_Handle, const OpcUa_RequestHeader*,
                                                  std::int32_t count,
                                                  const OpcUa_WriteValue* writes,
                                                  OpcUa_ResponseHeader* response,
                                                  OpcUa_WriteResponse** out) {
    std::lock_guard lock(server().mutex);
    std::string line = "Write";
    auto* holder = new WriteHolder;
    for (std::int32_t i = 0; i < count; ++i) {
        const std::string key = keyOf(writes[i].nodeId);
        line += " " + key + "=" + valueText(writes[i].value.value);
        const auto node = server().nodes.find(key);
        // Unlike OpcUaDouble_SetNode, a write does not create the node; it gets a bad result in
        // its place, so results and requests stay in step.
        if (node == server().nodes.end()) {
            holder->results.push_back(0x80340000);
            continue;
        }
        // The characters of a string belong to the request, so the node keeps its own copy.
        storeNodeValue(node->second, writes[i].value.value);
        holder->results.push_back(OpcUa_Good);
    }
    note(line);
    *response = {};
    if (const OpcUa_StatusCode status = failure("Write")) {
        delete holder;
        return status;
    }
    holder->response = {count, holder->results.data()};
    *out = &holder->response;
    return OpcUa_Good;
}

// Monitoring.

DOUBLE_API OpcUa_StatusCode OpcUa_ClientApi_CreateSubscription(
    OpcUa_Handle channel, const OpcUa_RequestHeader*, double interval, std::uint32_t lifetime,
    std::uint32_t keepAlive, std::uint32_t perPublish, std::uint8_t enabled, std::uint8_t priority,
    OpcUa_ResponseHeader* response, std::uint32_t* id, double* revised) {
    std::lock_guard lock(server().mutex);
    char line[160];
    std::snprintf(line, sizeof line,
                  "CreateSubscription %.0f lifetime=%u keepAlive=%u perPublish=%u enabled=%u "
                  "priority=%u",
                  interval, lifetime, keepAlive, perPublish, enabled, priority);
    note(line);
    *response = {};
    // Comes before an id is taken, so a failed call leaves no gap in the numbering and no
    // subscription behind.
    if (const OpcUa_StatusCode status = failure("CreateSubscription"))
        return status;
    Server& s = server();
    *id = s.nextSubscription++;
    s.subscriptions[*id] = channel;
    // Unless a test has set a revision for exactly this interval, the server grants what was
    // asked. The client must go by the revised value it gets back.
    const auto revision = s.revisions.find(interval);
    *revised = revision == s.revisions.end() ? interval : revision->second;
    return OpcUa_Good;
}

DOUBLE_API OpcUa_StatusCode OpcUa_ClientApi_CreateMonitoredItems(
    OpcUa_Handle, const OpcUa_RequestHeader*, std::uint32_t subscription, std::int32_t timestamps,
    std::int32_t count, const OpcUa_MonitoredItemCreateRequest* requests,
    OpcUa_ResponseHeader* response, OpcUa_CreateMonitoredItemsResponse** out) {
    std::lock_guard lock(server().mutex);
    std::string line = "CreateMonitoredItems subscription=" + std::to_string(subscription) +
                       " timestamps=" + std::to_string(timestamps);
    auto* holder = new MonitorHolder;
    for (std::int32_t i = 0; i < count; ++i) {
        const OpcUa_MonitoredItemCreateRequest& r = requests[i];
        // The type has to be the exported object itself and the body must be set. An item without
        // the filter is marked in the log, so tests that compare the whole line also check that
        // the filter was sent.
        const bool filtered =
            r.filter.type == &OpcUa_DataChangeFilter_EncodeableType && r.filter.body;
        line += " " + keyOf(r.itemToMonitor.nodeId) + "#" + std::to_string(r.clientHandle) +
                (filtered ? "" : "(no filter)");
        server().monitored.push_back({subscription, r.clientHandle, keyOf(r.itemToMonitor.nodeId)});
        // Item ids count from 1 within the call, and results stand in the order of the requests.
        holder->results.push_back({OpcUa_Good, static_cast<std::uint32_t>(i + 1)});
    }
    note(line);
    *response = {};
    if (const OpcUa_StatusCode status = failure("CreateMonitoredItems")) {
        delete holder;
        return status;
    }
    holder->response = {count, holder->results.data()};
    *out = &holder->response;
    return OpcUa_Good;
}

DOUBLE_API OpcUa_StatusCode OpcUa_ClientApi_DeleteSubscriptions(OpcUa_Handle,
                                                                const OpcUa_RequestHeader*,
                                                                std::int32_t count,
                                                                const std::uint32_t* ids,
                                                                OpcUa_ResponseHeader* response) {
    std::lock_guard lock(server().mutex);
    std::string line = "DeleteSubscriptions";
    Server& s = server();
    for (std::int32_t i = 0; i < count; ++i) {
        // Dropping the monitored items with their subscription is what ends the notifications: a
        // later change finds nothing that matches. An unknown id is simply passed over.
        line += " " + std::to_string(ids[i]);
        s.subscriptions.erase(ids[i]);
        std::erase_if(s.monitored, [&](const Monitored& m) { return m.subscription == ids[i]; });
    }
    note(line);
    *response = {};
    return OpcUa_Good;
}

DOUBLE_API OpcUa_StatusCode OpcUa_ClientApi_BeginPublish(
    OpcUa_Handle channel, const OpcUa_RequestHeader* header, std::int32_t acks,
    const OpcUa_SubscriptionAcknowledgement* acknowledgements,
    OpcUa_Channel_PfnRequestComplete callback, void* data) {
    std::lock_guard lock(server().mutex);
    char line[128];
    std::snprintf(line, sizeof line, "BeginPublish handle=0x%x acks=%d", header->requestHandle,
                  acks);
    std::string text = line;
    // Each acknowledgement is added as subscription:sequence, so 1:2 confirms message 2 of
    // subscription 1.
    for (std::int32_t i = 0; i < acks; ++i)
        text += " " + std::to_string(acknowledgements[i].subscriptionId) + ":" +
                std::to_string(acknowledgements[i].sequenceNumber);
    note(text);
    if (const OpcUa_StatusCode status = failure("BeginPublish"))
        return status;
    // The call returns at once and the request waits here. It is answered by the next value
    // change, or discarded when its channel is deleted.
    server().publishes.push_back({channel, callback, data});
    return OpcUa_Good;
}

// Frees a response given out by one of the services. The type number selects the holder, because a
// delete through a void pointer would not run the destructors that release vectors and texts; it
// must therefore match the service that made the object.
DOUBLE_API void OpcUa_EncodeableObject_Delete(std::uint32_t typeId, void** object) {
    switch (typeId) {
    case OpcUa_ReadResponse_TypeId:
        delete static_cast<ReadHolder*>(*object);
        break;
    case OpcUa_WriteResponse_TypeId:
        delete static_cast<WriteHolder*>(*object);
        break;
    case OpcUa_RegisterNodesResponse_TypeId:
        delete static_cast<RegisterHolder*>(*object);
        break;
    case OpcUa_CreateSessionResponse_TypeId:
        delete static_cast<SessionHolder*>(*object);
        break;
    case OpcUa_CreateMonitoredItemsResponse_TypeId:
        delete static_cast<MonitorHolder*>(*object);
        break;
    case OpcUa_PublishResponse_TypeId:
        delete static_cast<PublishHolder*>(*object);
        break;
    case OpcUa_BrowseResponse_TypeId:
        delete static_cast<BrowseHolder*>(*object);
        break;
    default:
        // Guessing a type would corrupt the heap, so an unknown number ends the test run with a
        // message instead.
        std::fprintf(stderr, "OpcUa_EncodeableObject_Delete: unknown type %u\n", typeId);
        std::abort();
    }
    *object = nullptr;
}

// The references of the node from the offset on, at most one page; a continuation point names
// the rest.
OpcUa_BrowseResponse* browseFrom(const std::string& key, std::size_t offset) {
    // The caller must hold the mutex and passes the response on to the client, which frees it.
    auto* holder = new BrowseHolder;
    const auto found = server().references.find(key);
    // Stands in for a node without references. It is a named local because all refers to it for
    // the rest of the function.
    const std::vector<Reference> none;
    const std::vector<Reference>& all = found == server().references.end() ? none : found->second;
    // With 2500 references and offset 2000 this is min(2500, 3000) = 2500, so the last page holds
    // 500.
    const std::size_t end = std::min(all.size(), offset + referencesPerBrowse);
    for (std::size_t i = offset; i < end; ++i) {
        const Reference& r = all[i];
        OpcUa_ReferenceDescription description{};
        description.nodeId.namespaceIndex = r.ns;
        description.nodeId.identifierType = r.type;
        if (r.type == OpcUa_IdentifierType_Numeric) {
            // stoul throws on text that is not a number, so a numeric reference must be added with
            // digits only.
            description.nodeId.numeric = static_cast<std::uint32_t>(std::stoul(r.identifier));
        } else {
            holder->texts.push_back(r.identifier);
            description.nodeId.string = holder->texts.back().c_str();
        }
        description.nodeClass = r.nodeClass;
        holder->texts.push_back(r.displayName);
        description.displayName = holder->texts.back().c_str();
        holder->references.push_back(description);
    }
    // The point carries the entire state of the browse, for example ns=0;i=85|1000, so the server
    // remembers nothing between calls. On the last page it stays empty, and its length of 0 tells
    // the client to stop.
    if (end < all.size())
        holder->point = key + "|" + std::to_string(end);
    holder->result = {OpcUa_Good,
                      {reinterpret_cast<const std::uint8_t*>(holder->point.data()),
                       static_cast<std::int32_t>(holder->point.size())},
                      static_cast<std::int32_t>(holder->references.size()),
                      holder->references.data()};
    holder->response = {1, &holder->result};
    return &holder->response;
}

DOUBLE_API OpcUa_StatusCode OpcUa_ClientApi_Browse(OpcUa_Handle, const OpcUa_RequestHeader*,
                                                   const OpcUa_ViewDescription*,
                                                   std::uint32_t maxReferences, std::int32_t count,
                                                   const OpcUa_BrowseDescription* descriptions,
                                                   OpcUa_ResponseHeader* response,
                                                   OpcUa_BrowseResponse** out) {
    std::lock_guard lock(server().mutex);
    // Only the first description is answered; the count is logged so that a test could see a
    // request for more.
    const OpcUa_BrowseDescription& d = descriptions[0];
    note("Browse " + keyOf(d.nodeId) + " max=" + std::to_string(maxReferences) +
         " count=" + std::to_string(count) + " classes=" + std::to_string(d.nodeClassMask) +
         " fields=" + std::to_string(d.resultMask));
    *response = {};
    // Checked before a response exists, so after a failure the client has nothing to free.
    if (const OpcUa_StatusCode status = failure("Browse"))
        return status;
    *out = browseFrom(keyOf(d.nodeId), 0);
    return OpcUa_Good;
}

DOUBLE_API OpcUa_StatusCode OpcUa_ClientApi_BrowseNext(OpcUa_Handle, const OpcUa_RequestHeader*,
                                                       std::uint8_t, std::int32_t,
                                                       const OpcUa_ByteString* points,
                                                       OpcUa_ResponseHeader* response,
                                                       OpcUa_BrowseResponse** out) {
    std::lock_guard lock(server().mutex);
    // The bytes are not terminated by contract, so the length decides where the text ends.
    const std::string point(reinterpret_cast<const char*>(points[0].data),
                            static_cast<std::size_t>(points[0].length));
    note("BrowseNext " + point);
    *response = {};
    // The offset follows the last bar. Searching from the end keeps an identifier that contains a
    // bar itself in one piece.
    const std::size_t bar = point.rfind('|');
    *out = browseFrom(point.substr(0, bar), std::stoul(point.substr(bar + 1)));
    return OpcUa_Good;
}

DOUBLE_API void OpcUa_Guid_ToStringA(const OpcUa_Guid* guid, char* text) {
    // 36 characters and the terminator: the caller's buffer must have room for 37 bytes.
    std::snprintf(text, 37, "%s", guidText(*guid).c_str());
}

DOUBLE_API OpcUa_StatusCode OpcUa_Guid_FromString(const char* text, OpcUa_Guid* guid) {
    // Three leading numbers and eight single bytes, in the order of the text.
    unsigned parts[11];
    char end = 0;
    // The length rules out shortened groups, which sscanf would accept. The final %c matches only
    // if something follows the last digit, which would make the result 12 instead of 11. On
    // failure the GUID is left untouched.
    if (std::strlen(text) != 36 ||
        std::sscanf(text, "%8x-%4x-%4x-%2x%2x-%2x%2x%2x%2x%2x%2x%c", &parts[0], &parts[1],
                    &parts[2], &parts[3], &parts[4], &parts[5], &parts[6], &parts[7], &parts[8],
                    &parts[9], &parts[10], &end) != 11)
        return 0x80AB0000;
    guid->data1 = parts[0];
    guid->data2 = static_cast<std::uint16_t>(parts[1]);
    guid->data3 = static_cast<std::uint16_t>(parts[2]);
    // No digits are lost in the casts, because the widths in the format limit each byte to two
    // digits.
    for (int i = 0; i < 8; ++i)
        guid->data4[i] = static_cast<std::uint8_t>(parts[3 + i]);
    return OpcUa_Good;
}

// Controls.

DOUBLE_API void OpcUaDouble_Reset() {
    std::lock_guard lock(server().mutex);
    // Clears what tests configure and what the server recorded. Open channels, waiting requests
    // and the platform count stay, because they mirror what a client still holds; wiping them
    // would hide a missing release.
    Server& s = server();
    s.nodes.clear();
    s.policy = noneUri;
    s.failures.clear();
    s.revisions.clear();
    s.log.clear();
    s.monitored.clear();
    s.subscriptions.clear();
    s.nextSubscription = 1;
    s.references.clear();
    s.sequence = 0;
}

DOUBLE_API void OpcUaDouble_SetNode(std::uint16_t ns, std::uint8_t identifierType,
                                    const char* identifier, OpcUa_Variant value,
                                    OpcUa_StatusCode status) {
    std::lock_guard lock(server().mutex);
    // Creates the node or replaces its value. Clients are not notified; that takes
    // OpcUaDouble_ChangeValue.
    Node& node = server().nodes[keyOf(ns, identifierType, identifier)];
    storeNodeValue(node, value);
    node.status = status;
}

DOUBLE_API bool OpcUaDouble_NodeValue(std::uint16_t ns, std::uint8_t identifierType,
                                      const char* identifier, OpcUa_Variant* value, char* text,
                                      std::int32_t size) {
    std::lock_guard lock(server().mutex);
    // If the node is unknown, the result is false and neither output is written.
    const auto node = server().nodes.find(keyOf(ns, identifierType, identifier));
    if (node == server().nodes.end())
        return false;
    *value = node->second.value;
    // The string is returned separately, since the pointer in a stored value is null. Text longer
    // than the buffer is cut off, still terminated.
    std::snprintf(text, static_cast<std::size_t>(size), "%s", node->second.text.c_str());
    return true;
}

DOUBLE_API void OpcUaDouble_SetEndpointPolicy(const char* policyUri) {
    std::lock_guard lock(server().mutex);
    // Takes effect with the next GetEndpoints; endpoints already given out keep the policy they
    // were built with.
    server().policy = policyUri;
}

DOUBLE_API void OpcUaDouble_Fail(const char* call, OpcUa_StatusCode status) {
    std::lock_guard lock(server().mutex);
    // The name must be the one the service passes to failure(), such as Channel_Connect, which
    // lacks the OpcUa_ prefix. Staging OpcUa_Good lifts an earlier failure.
    server().failures[call] = status;
}

DOUBLE_API void OpcUaDouble_ReviseInterval(double requested, double revised) {
    std::lock_guard lock(server().mutex);
    server().revisions[requested] = revised;
}

DOUBLE_API const char* OpcUaDouble_Log() {
    // The returned pointer needs memory that outlives the call. The next call overwrites it, so
    // callers copy the text at once.
    static std::string copy;
    std::lock_guard lock(server().mutex);
    copy = server().log;
    return copy.c_str();
}

DOUBLE_API void OpcUaDouble_ClearLog() {
    std::lock_guard lock(server().mutex);
    server().log.clear();
}

// Stores a new value and reports it to the client the way a server would, by answering a waiting
// publish request from another thread. The result is the number of monitored items in the
// notification, or 0 if none was sent.
DOUBLE_API std::int32_t OpcUaDouble_ChangeValue(std::uint16_t ns, std::uint8_t identifierType,
                                                const char* identifier, OpcUa_Variant value) {
    Publish publish{};
    auto* holder = new PublishHolder;
    {
        // The lock covers only this block. The client answers a notification by calling
        // BeginPublish, which takes the same mutex, so holding it during the callback would block
        // for good.
        std::lock_guard lock(server().mutex);
        Server& s = server();
        const std::string key = keyOf(ns, identifierType, identifier);
        Node& node = s.nodes[key];
        storeNodeValue(node, value);
        // The notification gets its own copy of the text, since the node may change again before
        // the client is done with the message.
        holder->text = node.text;
        OpcUa_Variant sent = node.value;
        if (sent.builtInType == OpcUaType_String)
            sent.value.string = {holder->text.c_str(),
                                 static_cast<std::int32_t>(holder->text.size())};
        std::uint32_t subscription = 0;
        for (const Monitored& m : s.monitored)
            if (m.node == key) {
                // A node that is watched by several items appears once for each, under the
                // respective client handle.
                holder->items.push_back({m.clientHandle, {sent, OpcUa_Good}});
                subscription = m.subscription;
            }
        // Without a watcher or a waiting request nothing can be delivered. The node keeps its new
        // value all the same.
        if (holder->items.empty() || s.publishes.empty()) {
            delete holder;
            return 0;
        }
        publish = s.publishes.front();
        s.publishes.pop_front();
        // Taken after the loop, when the vector no longer grows and its address is final.
        holder->changes = {static_cast<std::int32_t>(holder->items.size()), holder->items.data()};
        holder->notification = {OpcUa_DataChangeNotification_TypeId, nullptr, &holder->changes};
        holder->response.responseHeader = {123456789, 0, OpcUa_Good};
        holder->response.subscriptionId = subscription;
        holder->response.notificationMessage = {++s.sequence, 1, &holder->notification};
    }
    // Has to be read before the callback, because the client becomes owner of the response and may
    // have freed it when the callback returns.
    const auto count = static_cast<std::int32_t>(holder->items.size());
    // The client must cope with answers arriving outside its own thread, so the callback is not
    // run on the caller's. Capturing by reference is possible because the thread is joined before
    // the locals go away.
    std::thread stackThread([&] {
        publish.callback(publish.channel, &holder->response, OpcUa_PublishResponse_TypeId,
                         publish.data, OpcUa_Good);
    });
    // Waiting here makes the tests predictable: when the call returns, the client has taken in the
    // change.
    stackThread.join();
    return count;
}

DOUBLE_API void OpcUaDouble_DropChannels() {
    // A copy, so that the callbacks run without the mutex and are free to call the stack.
    std::vector<std::pair<OpcUa_Handle, Channel>> channels;
    {
        std::lock_guard lock(server().mutex);
        note("DropChannels");
        // The channels stay in the server's list: losing the connection does not spare the client
        // from deleting them.
        for (const auto& [handle, channel] : server().channels)
            channels.emplace_back(handle, channel);
    }
    std::thread stackThread([&] {
        for (const auto& [handle, channel] : channels)
            if (channel.callback)
                channel.callback(handle, channel.data, OpcUa_ChannelEvent_Disconnected, 0x80AE0000);
    });
    // When the call returns, each callback has finished, and a test can check at once what the
    // client did on this thread.
    stackThread.join();
}

DOUBLE_API void OpcUaDouble_AddReference(std::uint16_t parentNs, std::uint8_t parentType,
                                         const char* parent, std::uint16_t ns, std::uint8_t type,
                                         const char* identifier, std::int32_t nodeClass,
                                         const char* displayName) {
    std::lock_guard lock(server().mutex);
    // Adds only the edge, in the order of the calls. The node itself has to be set separately;
    // without it the child is found by Browse but cannot be read.
    server().references[keyOf(parentNs, parentType, parent)].push_back(
        {ns, type, identifier, nodeClass, displayName});
}

DOUBLE_API std::int32_t OpcUaDouble_PendingPublishes() {
    std::lock_guard lock(server().mutex);
    // Rises with each BeginPublish and falls when a change uses a request up or its channel is
    // deleted.
    return static_cast<std::int32_t>(server().publishes.size());
}

DOUBLE_API std::int32_t OpcUaDouble_OpenChannels() {
    std::lock_guard lock(server().mutex);
    // Counts created channels that have not been deleted, whether or not they are connected.
    return static_cast<std::int32_t>(server().channels.size());
}

DOUBLE_API std::int32_t OpcUaDouble_Platforms() {
    std::lock_guard lock(server().mutex);
    // Used to check that a failed activation or a deactivation has let go of the stack completely.
    return server().platforms;
}
