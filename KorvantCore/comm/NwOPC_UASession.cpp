// The OPC UA client object's session: activation (channel, endpoint, session, node
// registration, subscriptions and Publish requests), the single reads and writes, and the
// deactivation that takes it all down again.
#include "KorvantCore/comm/NwOPC_UA.h"
#include "KorvantCore/comm/OpcUaItemsTable.h"
#include "KorvantCore/comm/OpcUaStackBinding.h"
#include "KorvantCore/displays/NwCheckbox.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/infoflow/NwData.h"
#include "KorvantCore/methods/Method.h"
#include "KorvantCore/script/DebuggerSwitches.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/util/Console.h"
#include "KorvantCore/util/MessageBox.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace {

using Binding = OpcUaStackBinding;

constexpr const char* noneSecurityPolicy = "http://opcfoundation.org/UA/SecurityPolicy#None";
constexpr const char* binaryTransportProfile =
    "http://opcfoundation.org/UA-Profile/Transport/uatcp-uasc-uabinary";
constexpr const char* productUri = "urn:quandrel:korvant";
constexpr std::int32_t tokenLifetime = 3600000;
constexpr std::uint32_t networkTimeout = 5000;
constexpr std::uint32_t ordinaryTimeoutHint = 2000;
// Publish requests count their handles up from here, apart from those of ordinary requests.
// subscribe() increments before sending, so the first handle used is 0x80000001.
constexpr std::uint32_t firstPublishHandle = 0x80000000;
constexpr std::size_t nonceSize = 32;
// Limits how many revised intervals subscribe() lists in its message.
constexpr std::size_t maxIntervalNotes = 10;
constexpr std::int32_t publishesWithoutLimit = 64;

const OpcUa_PKIConfig noPki{0};

// Tests for "not bad", so an uncertain status also counts as good.
bool good(OpcUa_StatusCode status) {
    return !OpcUa_IsBad(status);
}

// The call's status, else the service result of the shared response header.
OpcUa_StatusCode serviceStatus(OpcUa_StatusCode status) {
    // The response header is shared by the calls, so this must wrap the call directly, before
    // another request overwrites the result. A bad call status takes precedence over the header.
    return OpcUa_IsBad(status) ? status : Binding::responseHeader().serviceResult;
}

// Optional strings from the server can be null, which neither "%s" nor std::string accepts.
const char* text(const char* value) {
    return value ? value : "";
}

const char* modeName(std::int32_t mode) {
    switch (mode) {
    case 1:
        return "None";
    case 2:
        return "Sign";
    case 3:
        return "SignAndEncrypt";
    default:
        return "Invalid";
    }
}

const char* applicationTypeName(std::int32_t type) {
    switch (type) {
    case 0:
        return "Server";
    case 1:
        return "Client";
    case 2:
        return "ClientAndServer";
    case 3:
        return "DiscoveryServer";
    default:
        return "Invalid";
    }
}

const char* tokenTypeName(std::int32_t type) {
    switch (type) {
    case 0:
        return "Anonymous";
    case 1:
        return "UserName";
    case 2:
        return "Certificate";
    case 3:
        return "IssuedToken";
    default:
        return "Invalid";
    }
}

// Builds the text in pieces. Each formatted piece is cut at the size of the line buffer, while the
// optional token fields are appended as strings and keep their full length.
void printEndpoint(const OpcUa_EndpointDescription& e) {
    std::string out;
    char line[1024];
    std::snprintf(line, sizeof line,
                  "\r\nOPC server endpoint information:\r\n   URL: %s\r\n   Security mode: "
                  "%s\r\n   Security policy: %s\r\n   Security level: %d\r\n   Transport "
                  "profile: %s\r\n",
                  text(e.endpointUrl), modeName(e.securityMode), text(e.securityPolicyUri),
                  e.securityLevel, text(e.transportProfileUri));
    out += line;
    std::snprintf(line, sizeof line,
                  "   Server URI: %s\r\n   Server product URI: %s\r\n   Server name: %s\r\n   "
                  "Server type: %s",
                  text(e.server.applicationUri), text(e.server.productUri),
                  text(e.server.applicationName), applicationTypeName(e.server.applicationType));
    out += line;
    std::snprintf(line, sizeof line, "   Gateway server: %s\r\n   Discovery profile: %s\r\n",
                  text(e.server.gatewayServerUri), text(e.server.discoveryProfileUri));
    out += line;
    if (e.noOfUserIdentityTokens > 0) {
        out += "   User identity tokens:";
        for (std::int32_t i = 0; i < e.noOfUserIdentityTokens; ++i) {
            const OpcUa_UserTokenPolicy& policy = e.userIdentityTokens[i];
            std::snprintf(line, sizeof line, "\tPolicy: %s\r\n\tToken type: %s",
                          text(policy.policyId), tokenTypeName(policy.tokenType));
            out += line;
            if (policy.issuedTokenType)
                out += std::string("\r\n\tIssued token type: ") + policy.issuedTokenType;
            if (policy.issuerEndpointUrl)
                out += std::string("\r\n\tIssuer endpoint: ") + policy.issuerEndpointUrl;
            if (policy.securityPolicyUri)
                out += std::string("\r\n\tSecurity policy: ") + policy.securityPolicyUri;
            out += "\r\n";
        }
    }
    consoleWriteLine(out.c_str(), consoleDebug);
}

// The first endpoint without security that takes an anonymous user, and the anonymous
// policy's id (empty when it lists no policies).
const OpcUa_EndpointDescription* chooseEndpoint(const OpcUa_EndpointDescription* endpoints,
                                                std::int32_t count, std::string& policyId) {
    // The server's order decides; security levels are not compared. The returned pointer points
    // into the given array and is valid only until that array is cleared.
    for (std::int32_t i = 0; i < count; ++i) {
        const OpcUa_EndpointDescription& e = endpoints[i];
        // A missing or empty policy URI counts as no security, just like the explicit None policy.
        if (e.securityPolicyUri && *e.securityPolicyUri &&
            std::strcmp(e.securityPolicyUri, noneSecurityPolicy) != 0)
            continue;
        if (e.noOfUserIdentityTokens <= 0) {
            policyId.clear();
            return &e;
        }
        // An endpoint that lists token policies but no anonymous one is passed over, and the
        // search goes on with the next endpoint.
        for (std::int32_t t = 0; t < e.noOfUserIdentityTokens; ++t)
            if (e.userIdentityTokens[t].tokenType == OpcUa_UserTokenType_Anonymous) {
                policyId = text(e.userIdentityTokens[t].policyId);
                return &e;
            }
    }
    return nullptr;
}

// Accepts null, so callers can use it on failure paths too. The pointer is passed by value: the
// caller's variable is not reset and must not be used afterwards.
void deleteResponse(std::uint32_t typeId, void* response) {
    if (response)
        Binding::calls().OpcUa_EncodeableObject_Delete(typeId, &response);
}

} // namespace

// Returns the member itself, not a copy, so the header's contents hold only until the next call.
// Use it once for each ordinary request; Publish requests have their own header.
const OpcUa_RequestHeader& NwOPC_UA::nextRequest() {
    ++request_.requestHandle;
    request_.timestamp = Binding::currentTimestamp();
    return request_;
}

// Connects the existing channel without security. activate() calls it twice: first with an empty
// server certificate to ask for endpoints, then with the certificate of the chosen endpoint. key_
// must be set before, as it is handed over as the callback's context.
OpcUa_StatusCode NwOPC_UA::connectChannel(const OpcUa_ByteString& serverCertificate) {
    const OpcUa_ChannelSecurity security{{nullptr, 0},
                                         {nullptr, 0},
                                         serverCertificate,
                                         &noPki,
                                         noneSecurityPolicy,
                                         tokenLifetime,
                                         OpcUa_MessageSecurityMode_None};
    return Binding::calls().OpcUa_Channel_Connect(
        channel_, serverName_.getText(), Binding::onChannelEvent, key_, &security, networkTimeout);
}

// Brings the object up in a fixed order: channel, endpoint query, reconnection, session, node
// registration, subscriptions. Success shows in channel_ being set on return; each failure path
// takes down what exists so far and leaves channel_ null.
void NwOPC_UA::activate() {
    if (channel_)
        return;
    // registerGroup records a failing item only if none is recorded yet, so a leftover from an
    // earlier attempt would hide the failure of this one.
    Binding::setFailedItem(nullptr);
    // The stack is shared between the client objects: it is initialized only when none is active
    // and it is not already initialized. Failure returns before a channel exists, so there is
    // nothing to undo.
    if (Binding::activeCount() == 0 && !Binding::initialized() && !Binding::initialize(*this))
        return;
    const OpcUaStackCalls& c = Binding::calls();
    OpcUa_StatusCode status = c.OpcUa_Channel_Create(&channel_, OpcUa_ChannelSerializer_Binary);
    if (OpcUa_IsBad(status)) {
        channel_ = nullptr;
        if (Binding::activeCount() == 0)
            Binding::cleanup();
        Binding::reportConnectFailure(*this, status, " (ChannelCreate)");
        return;
    }
    key_ = Binding::enter(*this);
    status = connectChannel({nullptr, 0});
    if (OpcUa_IsBad(status))
        return failActivation(status, " (ChannelConnect)", false, false);
    Binding::takeTickOffset();
    c.OpcUa_RequestHeader_Initialize(&request_);
    // Set after the initialization of the header, which would otherwise overwrite it.
    request_.timeoutHint = ordinaryTimeoutHint;

    std::int32_t endpointCount = 0;
    OpcUa_EndpointDescription* endpoints = nullptr;
    const char* profiles[] = {binaryTransportProfile};
    status = serviceStatus(
        c.OpcUa_ClientApi_GetEndpoints(channel_, &nextRequest(), serverName_.getText(), 1, profiles,
                                       &Binding::responseHeader(), &endpointCount, &endpoints));
    // A successful answer without endpoints becomes an error of its own, so that it is reported
    // differently from a list in which no endpoint fits.
    if (good(status) && endpointCount <= 0)
        status = Binding::noSuitableEndpoints;
    std::string policyId;
    const OpcUa_EndpointDescription* endpoint =
        good(status) ? chooseEndpoint(endpoints, endpointCount, policyId) : nullptr;
    if (good(status) && !endpoint)
        status = OpcUa_BadSecurityModeRejected;
    if (OpcUa_IsBad(status)) {
        // failActivation knows nothing of this array, so it must be released here first.
        if (endpoints)
            c.OpcUa_EndpointDescription_Clear(endpoints, endpointCount);
        return failActivation(status, " (GetEndpoints)", true, false);
    }
    // The text is built only when the debug output is wanted.
    if (getConsoleFilter() & consoleDebug)
        printEndpoint(*endpoint);

    // The first connection served only to query the endpoints. The same channel object is
    // connected again, still to the configured server name rather than the endpoint's URL.
    c.OpcUa_Channel_Disconnect(channel_);
    status = connectChannel(endpoint->serverCertificate);
    if (OpcUa_IsBad(status)) {
        c.OpcUa_EndpointDescription_Clear(endpoints, endpointCount);
        return failActivation(status, " (ChannelConnect)", false, false);
    }

    const std::string sessionName = Binding::nextSessionName();
    std::uint8_t nonce[nonceSize];
    for (std::size_t i = 0; i < nonceSize; ++i)
        nonce[i] = static_cast<std::uint8_t>(std::rand());
    OpcUa_CreateSessionRequest session{};
    session.clientDescription = {
        productUri, productUri, "en", "Korvant", OpcUa_ApplicationType_Client, nullptr, nullptr};
    // This and the endpoint URL are borrowed from the endpoint array, which therefore may be
    // cleared only after CreateSession has returned.
    session.serverUri = endpoint->server.applicationUri;
    session.endpointUrl = endpoint->endpointUrl;
    session.sessionName = sessionName.c_str();
    session.clientNonce = {nonce, static_cast<std::int32_t>(nonceSize)};
    session.requestedSessionTimeout = 4294967295.0;
    session.maxResponseMessageSize = 0;
    OpcUa_CreateSessionResponse* created = nullptr;
    status = serviceStatus(c.OpcUa_ClientApi_CreateSession(channel_, &nextRequest(), &session,
                                                           &Binding::responseHeader(), &created));
    c.OpcUa_EndpointDescription_Clear(endpoints, endpointCount);
    // A good status without a response object would lead to a null access when the token is read.
    if (good(status) && !created)
        status = OpcUa_BadInternalError;
    if (OpcUa_IsBad(status)) {
        deleteResponse(OpcUa_CreateSessionResponse_TypeId, created);
        return failActivation(status, " (CreateSession)", true, false);
    }
    const OpcUa_NodeId& token = created->authenticationToken;
    // The token's string belongs to the response, which is deleted just below. The text is
    // therefore kept in tokenText_ and the header's pointer redirected to it; tokenText_ must stay
    // unchanged as long as the session is in use.
    tokenText_ = text(token.string);
    request_.authenticationToken = token;
    request_.authenticationToken.string = token.string ? tokenText_.c_str() : nullptr;
    deleteResponse(OpcUa_CreateSessionResponse_TypeId, created);
    // Copied only now so that the Publish header carries the session's token as well.
    publish_ = request_;
    publish_.requestHandle = firstPublishHandle;
    // Publish requests stay open at the server until there is something to report, so they get no
    // timeout hint.
    publish_.timeoutHint = 0;

    // Uses the id found by chooseEndpoint, which is empty if the endpoint lists no token policies.
    OpcUa_AnonymousIdentityToken anonymous{policyId.c_str()};
    const char* locales[] = {"en"};
    OpcUa_ActivateSessionRequest activation{};
    activation.noOfLocaleIds = 1;
    activation.localeIds = locales;
    activation.userIdentityToken = {OpcUa_AnonymousIdentityToken_BinaryEncoding, nullptr,
                                    &anonymous};
    status = serviceStatus(c.OpcUa_ClientApi_ActivateSession(channel_, &nextRequest(), &activation,
                                                             &Binding::responseHeader()));
    if (OpcUa_IsBad(status))
        return failActivation(status, " (ActivateSession)", true, true);

    status = registerAndSubscribe();
    if (OpcUa_IsBad(status)) {
        // Must come before failActivation, because unsubscribing needs the session and channel
        // that failActivation closes. The empty phase makes it report the bare status instead of a
        // connection failure.
        releaseMonitoring();
        return failActivation(status, "", true, true);
    }
    // Counted only after every step has succeeded; deactivate() makes the matching call to
    // countDeactivation.
    Binding::countActivation();
    EventCtl::registerCoupledObject(*this, EventCtl::controllerOf(*this));
    invalidateStatusStripe();
}

// Takes down the given stages in reverse order. The flags matter because an activation can fail
// before the channel is connected or before a session exists.
void NwOPC_UA::closeChannel(bool connected, bool sessionCreated) {
    const OpcUaStackCalls& c = Binding::calls();
    // The 1 asks the server to delete the session's remaining subscriptions too. The status is
    // ignored, since the local side is closed in any case.
    if (sessionCreated)
        c.OpcUa_ClientApi_CloseSession(channel_, &nextRequest(), 1, &Binding::responseHeader());
    if (connected)
        c.OpcUa_Channel_Disconnect(channel_);
    // The header may be cleared only after CloseSession, which still needs its authentication
    // token.
    c.OpcUa_RequestHeader_Clear(&request_);
    request_ = {};
    publish_ = {};
    tokenText_.clear();
    c.OpcUa_Channel_Delete(&channel_);
    channel_ = nullptr;
}

// Common exit for an activation that fails once the object has entered the binding. The object
// leaves the binding before its channel is closed, and the failure is reported last.
void NwOPC_UA::failActivation(OpcUa_StatusCode status, const char* phase, bool connected,
                              bool sessionCreated) {
    Binding::leave(*this);
    closeChannel(connected, sessionCreated);
    key_ = nullptr;
    if (Binding::activeCount() == 0)
        Binding::cleanup();
    // With a phase, the message names the connection step; an empty phase marks a failure in
    // registerAndSubscribe.
    if (*phase)
        Binding::reportConnectFailure(*this, status, phase);
    else
        Binding::reportStatus(this, status);
    // Cleared only after the report, so the failed item is still known while the message is made.
    Binding::setFailedItem(nullptr);
}

// Registers the group's nodes, then reads every item once to learn its type and first value.
// typeChanged is only ever set, never reset, so the caller can collect it over several groups.
OpcUa_StatusCode NwOPC_UA::registerGroup(OpcUaItemGroup& group, bool& typeChanged) {
    const OpcUaStackCalls& c = Binding::calls();
    const auto count = static_cast<std::int32_t>(group.items.size());
    std::vector<OpcUa_NodeId> nodes;
    nodes.reserve(group.items.size());
    for (const OpcUaItem& item : group.items)
        nodes.push_back(item.nodeToRegister(group.namespaceIndex, c.OpcUa_Guid_FromString));
    OpcUa_RegisterNodesResponse* registered = nullptr;
    OpcUa_StatusCode status = serviceStatus(c.OpcUa_ClientApi_RegisterNodes(
        channel_, &nextRequest(), count, nodes.data(), &Binding::responseHeader(), &registered));
    // The loop below indexes the answer by item position, so a missing response or a different
    // count must be an error.
    if (good(status) && (!registered || registered->noOfRegisteredNodeIds != count))
        status = Binding::registeringFailed;
    // The registered ids have to be taken over before the response that holds them is deleted.
    if (good(status))
        for (std::int32_t i = 0; i < count; ++i)
            group.items[i].keepRegisteredNode(registered->registeredNodeIds[i]);
    deleteResponse(OpcUa_RegisterNodesResponse_TypeId, registered);
    if (OpcUa_IsBad(status))
        return status;

    std::vector<OpcUa_ReadValueId> reads;
    // The entries follow the order of the items, which lets results[i] be matched with items[i]
    // below.
    reads.reserve(group.items.size());
    for (const OpcUaItem& item : group.items)
        reads.push_back({item.registeredNode(), OpcUa_Attributes_Value, nullptr, nullptr});
    OpcUa_ReadResponse* read = nullptr;
    status = serviceStatus(c.OpcUa_ClientApi_Read(channel_, &nextRequest(), 0,
                                                  OpcUa_TimestampsToReturn_Neither, count,
                                                  reads.data(), &Binding::responseHeader(), &read));
    if (good(status) && (!read || read->noOfResults != count))
        status = Binding::readingFailed;
    if (OpcUa_IsBad(status)) {
        deleteResponse(OpcUa_ReadResponse_TypeId, read);
        return status;
    }
    // A bad item does not end the loop: the remaining items still get their types and values. The
    // first failure recorded determines the returned status.
    OpcUa_StatusCode result = OpcUa_Good;
    for (std::int32_t i = 0; i < count; ++i) {
        OpcUaItem& item = group.items[i];
        const OpcUa_DataValue& value = read->results[i];
        if (OpcUa_IsBad(value.statusCode)) {
            // The previous type is dropped and no value is stored for this item.
            item.dataType = OpcUaItem::unrecognizedType;
            if (!Binding::failedItem()) {
                Binding::setFailedItem(&item);
                result = value.statusCode;
            }
            continue;
        }
        // A type outside the range from Boolean to DateTime is marked as unrecognized, but unlike
        // a bad status it does not make the activation fail.
        const std::uint8_t type = value.value.builtInType >= OpcUaType_Boolean &&
                                          value.value.builtInType <= OpcUaType_DateTime
                                      ? value.value.builtInType
                                      : OpcUaItem::unrecognizedType;
        // A stored type of 0 means that none was known yet. Going from 0 to Double (11) only
        // refreshes the type column, whereas going from Int32 (6) to Double also marks the item,
        // and activateWithMessages then warns about it.
        if (type != item.dataType) {
            if (item.dataType != 0)
                item.typeChanged = true;
            // The old text belongs to the former type, so it goes before the new value is stored.
            item.text.clear();
            item.dataType = type;
            typeChanged = true;
        }
        item.storeValue(value.value, Binding::baseTicks());
    }
    deleteResponse(OpcUa_ReadResponse_TypeId, read);
    return result;
}

// Registers each group that has items and collects the distinct read intervals, since groups with
// equal intervals share one subscription. Intervals of 500, 1000 and 500 give two subscriptions.
// On failure the caller must call releaseMonitoring, as earlier groups stay registered.
OpcUa_StatusCode NwOPC_UA::registerAndSubscribe() {
    bool typeChanged = false;
    std::vector<std::int32_t> intervals;
    for (auto& group : groups_) {
        if (group->items.empty())
            continue;
        if (const OpcUa_StatusCode status = registerGroup(*group, typeChanged); OpcUa_IsBad(status))
            return status;
        // A read interval of 0 means no subscription for the group.
        if (group->readInterval != 0 &&
            std::find(intervals.begin(), intervals.end(), group->readInterval) == intervals.end())
            intervals.push_back(group->readInterval);
        if (group->writeInterval != 0)
            group->joinWriteTimer();
    }
    // Done once after all groups, however many items changed.
    if (typeChanged)
        refreshTypeColumn();
    return intervals.empty() ? OpcUa_Good : subscribe(intervals);
}

// Works in three passes: create all subscriptions, add the monitored items, then start the Publish
// requests. The intervals must be distinct and not 0, because they are used as divisors and to
// select groups.
OpcUa_StatusCode NwOPC_UA::subscribe(const std::vector<std::int32_t>& intervals) {
    const OpcUaStackCalls& c = Binding::calls();
    std::string notes;
    std::size_t noteCount = 0;
    std::pair<std::int32_t, double> lastNote{-1, -1};
    OpcUa_StatusCode status = OpcUa_Good;
    for (const std::int32_t interval : intervals) {
        // The keep-alive count is in publishing cycles and aims at one sign of life about every 30
        // seconds. An interval of 500 ms gives 60 cycles, and the lifetime passed below is ten
        // times that, 600 cycles.
        const std::uint32_t keepAlive = 30000 / static_cast<std::uint32_t>(interval);
        std::uint32_t id = 0;
        double revised = interval;
        status = serviceStatus(c.OpcUa_ClientApi_CreateSubscription(
            channel_, &nextRequest(), interval, 10 * keepAlive, keepAlive, 0, 1, 0,
            &Binding::responseHeader(), &id, &revised));
        if (OpcUa_IsBad(status))
            break;
        // Stored at once so that releaseMonitoring can delete it if a later step fails. The order
        // also matters: the id at position i belongs to intervals[i].
        subscriptionIds_.push_back(id);
        // Differences below one millisecond are ignored. Skipping concerns only the note; the
        // subscription is kept with the server's interval.
        if (std::fabs(revised - interval) < 1 || lastNote == std::make_pair(interval, revised) ||
            noteCount >= maxIntervalNotes)
            continue;
        lastNote = {interval, revised};
        if (noteCount++ == 0)
            notes = "Revised read interval(s) in '" + getPath().value_or("") + "':";
        char note[96];
        std::snprintf(note, sizeof note, "\n   from %d to %.0f milliseconds.", interval, revised);
        notes += note;
    }
    // Comes before the status check, so revised intervals are reported even if a later
    // subscription could not be created.
    if (!notes.empty())
        Binding::reportText(nullptr, notes);
    if (OpcUa_IsBad(status))
        return status;
    for (std::size_t i = 0; i < intervals.size(); ++i)
        if (status = monitor(subscriptionIds_[i], intervals[i]); OpcUa_IsBad(status))
            return status;
    std::int32_t issued = 0;
    Binding::ValueLock lock;
    // The bound is inclusive on purpose: one request more than there are subscriptions, so that
    // one can still wait at the server while others are being answered. Three subscriptions start
    // four requests.
    for (std::size_t i = 0; i <= subscriptionIds_.size(); ++i) {
        ++publish_.requestHandle;
        status = c.OpcUa_ClientApi_BeginPublish(channel_, &publish_, 0, nullptr,
                                                Binding::onPublishResponse, key_);
        if (OpcUa_IsBad(status))
            break;
        ++issued;
    }
    // A server may limit the number of waiting requests. That is accepted once at least 64 are
    // under way: with 70 subscriptions, a refusal of the 65th request is fine, but a refusal of
    // the 10th fails the activation.
    if (status == OpcUa_BadTooManyPublishRequests && issued >= publishesWithoutLimit)
        status = OpcUa_Good;
    return status;
}

// Adds the items of all groups with this interval to the subscription in a single request.
OpcUa_StatusCode NwOPC_UA::monitor(std::uint32_t subscription, std::int32_t interval) {
    // All requests point to this one filter, so it must live until the call below has returned.
    OpcUa_DataChangeFilter filter{OpcUa_DataChangeTrigger_StatusValue, 0, 0.0};
    std::vector<OpcUa_MonitoredItemCreateRequest> requests;
    for (std::size_t g = 0; g < groups_.size(); ++g) {
        OpcUaItemGroup& group = *groups_[g];
        if (group.readInterval != interval)
            continue;
        for (std::size_t i = 0; i < group.items.size(); ++i) {
            OpcUaItem& item = group.items[i];
            // Resolved before the item is monitored, so its target is in place when changes are
            // delivered.
            resolveControl(item);
            OpcUa_MonitoredItemCreateRequest request{};
            request.itemToMonitor = {item.registeredNode(), OpcUa_Attributes_Value, nullptr,
                                     nullptr};
            request.monitoringMode = OpcUa_MonitoringMode_Reporting;
            // Packs the group index into the low 12 bits and the item index above them, so a
            // notification can be traced to its item. Group 3, item 5 gives 3 + 5 * 4096 = 20483.
            // Group indexes must stay below 4096, and the reader of the handle must use the same
            // split.
            request.clientHandle =
                static_cast<std::uint32_t>(g) | (static_cast<std::uint32_t>(i) << 12);
            // A negative interval tells the server to sample at the subscription's publishing
            // interval.
            request.samplingInterval = -1;
            request.filter = {Binding::dataChangeFilterType()->typeId,
                              Binding::dataChangeFilterType(), &filter};
            // With a queue of one, only the latest value is delivered; changes in between are
            // lost.
            request.queueSize = 1;
            request.discardOldest = 0;
            requests.push_back(request);
        }
    }
    OpcUa_CreateMonitoredItemsResponse* created = nullptr;
    OpcUa_StatusCode status = serviceStatus(Binding::calls().OpcUa_ClientApi_CreateMonitoredItems(
        channel_, &nextRequest(), subscription, OpcUa_TimestampsToReturn_Neither,
        static_cast<std::int32_t>(requests.size()), requests.data(), &Binding::responseHeader(),
        &created));
    // The call can succeed while single items are refused. The first refused item makes the whole
    // step fail.
    if (good(status) && created)
        for (std::int32_t i = 0; i < created->noOfResults; ++i)
            if (OpcUa_IsBad(created->results[i].statusCode)) {
                status = created->results[i].statusCode;
                break;
            }
    deleteResponse(OpcUa_CreateMonitoredItemsResponse_TypeId, created);
    return status;
}

// Finds out what a change of the item should act on. The previous link is dropped first, so an
// item whose control is empty or no longer resolves ends up without a binding.
void NwOPC_UA::resolveControl(OpcUaItem& item) {
    item.dropTarget();
    item.binding = OpcUaItem::bindingNone;
    if (item.control.isVoid())
        return;
    NwObj* target = item.control.resolveObject(getLocation());
    // The kinds are tested in order, and the first match wins. An object of another kind is not
    // bound directly but still gets the attempt as a method path below.
    std::uint8_t binding = OpcUaItem::bindingNone;
    if (target && target->isKindOf(Method::Class()))
        binding = OpcUaItem::bindingMethod;
    else if (target && target->isKindOf(NwData::Class()))
        binding = OpcUaItem::bindingVariable;
    else if (target && target->isKindOf(NwCheckbox::Class()))
        binding = OpcUaItem::bindingCheckbox;
    if (binding != OpcUaItem::bindingNone) {
        item.binding = binding;
        item.target = target->getObjLink();
        return;
    }
    if (item.control.resolveMethod(getLocation(), this)) {
        item.binding = OpcUaItem::bindingPathMethod;
        return;
    }
    // A missing callback is only noted on the console; the item is still monitored and the
    // activation goes on.
    consoleWriteLine(("The Callback Method '" + item.control.getPath().value_or("") +
                      "' specified in the object '" + getPath().value_or("") + "' does not exist.")
                         .c_str(),
                     consoleMessage);
}

// Also has to cope with a half-finished registerAndSubscribe: there may be no subscriptions yet,
// and only some groups may be registered. It needs the channel and session, so it must run before
// closeChannel.
void NwOPC_UA::releaseMonitoring() {
    const OpcUaStackCalls& c = Binding::calls();
    if (!subscriptionIds_.empty())
        c.OpcUa_ClientApi_DeleteSubscriptions(channel_, &nextRequest(),
                                              static_cast<std::int32_t>(subscriptionIds_.size()),
                                              subscriptionIds_.data(), &Binding::responseHeader());
    // Emptied even if the server refused the deletion, because subscribe() pairs ids with
    // intervals by position and has to start from an empty list.
    subscriptionIds_.clear();
    for (auto group = groups_.rbegin(); group != groups_.rend(); ++group) {
        // This depends only on the interval, so it also runs for a group that had not joined the
        // timer yet.
        if ((*group)->writeInterval != 0)
            (*group)->leaveWriteTimer();
        if ((*group)->registered())
            (*group)->unregisterNodes();
    }
}

// Does nothing on an inactive object, so it can be called repeatedly. Monitoring is released while
// the session is still open, and only then is the channel closed.
void NwOPC_UA::deactivate() {
    if (!channel_)
        return;
    closeValueView();
    // From here on no callback of the stack reaches the object.
    Binding::leave(*this);
    releaseMonitoring();
    closeChannel(true, true);
    key_ = nullptr;
    Binding::countDeactivation();
    EventCtl::unregisterCoupledObject(*this);
    invalidateStatusStripe();
}

// Activation with message boxes, in contrast to the script access, which returns the error to the
// script.
void NwOPC_UA::activateWithMessages() {
    Binding::clearLastReportedText();
    activate();
    if (!isActive()) {
        showMessageUtf8(
            ("Connecting to the OPC server failed:\n" + Binding::lastReportedText()).c_str(),
            buttonsOk, iconError);
        invalidateStatusStripe();
        return;
    }
    bool unrecognizedShown = false;
    bool changedShown = false;
    for (auto& group : groups_)
        for (OpcUaItem& item : group->items) {
            // Only items that are unrecognized or whose type has changed lead to a message.
            const bool unrecognized = item.dataType == OpcUaItem::unrecognizedType;
            if (!unrecognized && !item.typeChanged)
                continue;
            // Group and alias are cut to 99 characters each to keep the message short.
            const std::string name =
                std::string(group->name.getEntry() ? group->name.getText() : "").substr(0, 99) +
                "." + std::string(item.alias.getEntry() ? item.alias.getText() : "").substr(0, 99);
            const std::string message =
                unrecognized
                    ? "The data type of the item '" + name + "' is unrecognized or unsupported."
                    : "The data type of the item '" + name + "' has changed.";
            consoleWriteLine(message.c_str(), consoleDebug);
            // Every affected item goes to the console, but at most one box of each kind appears.
            // After an unrecognized item no box for a changed type follows; in the opposite order
            // both are shown.
            if (unrecognized && !unrecognizedShown) {
                unrecognizedShown = true;
                showMessageUtf8(message.c_str(), buttonsOk, iconError);
            } else if (!unrecognized && !changedShown && !unrecognizedShown) {
                changedShown = true;
                showMessageUtf8(message.c_str(), buttonsOk, iconWarning);
            }
        }
    // Text can have been reported although the activation succeeded, so it is shown as a warning
    // rather than an error.
    if (!Binding::lastReportedText().empty())
        showMessageUtf8(Binding::lastReportedText().c_str(), buttonsOk, iconWarning);
    invalidateStatusStripe();
}

// Separates two outcomes: the return value says whether the server delivered a good value, and
// matches whether its type is the item's. If the item is an Int32 and a Double arrives, it returns
// true with matches false and stores nothing.
bool NwOPC_UA::readItemNow(OpcUaItem& item, bool& matches) {
    const OpcUa_ReadValueId read{item.registeredNode(), OpcUa_Attributes_Value, nullptr, nullptr};
    OpcUa_ReadResponse* response = nullptr;
    // The 10 lets the server answer with a value up to 10 ms old, whereas registerGroup passes 0
    // to request a current one.
    const OpcUa_StatusCode status = serviceStatus(Binding::calls().OpcUa_ClientApi_Read(
        channel_, &nextRequest(), 10, OpcUa_TimestampsToReturn_Neither, 1, &read,
        &Binding::responseHeader(), &response));
    const bool valid = good(status) && response && response->noOfResults >= 1 &&
                       good(response->results[0].statusCode);
    matches = valid && response->results[0].value.builtInType == item.dataType;
    if (matches) {
        Binding::ValueLock lock;
        // Stored before the response is deleted, and under the lock, because getItemValue reads
        // the stored value under it as well.
        item.storeValue(response->results[0].value, Binding::baseTicks());
    }
    deleteResponse(OpcUa_ReadResponse_TypeId, response);
    return valid;
}

// Sends the item's stored value. The result covers the call, the service and the single write, so
// a good status means that the server accepted this value.
OpcUa_StatusCode NwOPC_UA::writeItemNow(const OpcUaItem& item) {
    std::string text;
    OpcUa_WriteValue write{item.registeredNode(), OpcUa_Attributes_Value, nullptr, {}};
    {
        Binding::ValueLock lock;
        // The text is copied under the lock so that the lock need not be held during the network
        // call, even if the item changes meanwhile.
        text = item.text;
        write.value.value = item.valueToSend(Binding::baseTicks());
    }
    // A string value is pointed at the local copy, which lives until the call has returned,
    // instead of the item's own text.
    if (item.dataType == OpcUaType_String)
        write.value.value.value.string = {text.c_str(), static_cast<std::int32_t>(text.size())};
    OpcUa_WriteResponse* response = nullptr;
    OpcUa_StatusCode status = serviceStatus(Binding::calls().OpcUa_ClientApi_Write(
        channel_, &nextRequest(), 1, &write, &Binding::responseHeader(), &response));
    // A good service status says nothing yet about the item, so its own result replaces it; an
    // answer without results counts as an internal error.
    if (good(status))
        status =
            response && response->noOfResults > 0 ? response->results[0] : OpcUa_BadInternalError;
    deleteResponse(OpcUa_WriteResponse_TypeId, response);
    return status;
}
