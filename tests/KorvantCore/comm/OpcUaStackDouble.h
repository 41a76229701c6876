// The controls of the OPC UA stack double: a server of named nodes in memory behind the stack's
// calls, whose changes arrive on threads of their own as a real stack's do.
#pragma once

#include "KorvantCore/comm/OpcUaStackApi.h"

#include <cstdint>

extern "C" {
// Everything back to a server with one endpoint without security and no nodes.
void OpcUaDouble_Reset();
// A node of the namespace with the identifier (type 0 numeric, 1 string, 2 GUID text) and its
// value; a bad status makes its reads fail.
void OpcUaDouble_SetNode(std::uint16_t ns, std::uint8_t identifierType, const char* identifier,
                         OpcUa_Variant value, OpcUa_StatusCode status);
// The node's current value as the server holds it; false when there is none.
bool OpcUaDouble_NodeValue(std::uint16_t ns, std::uint8_t identifierType, const char* identifier,
                           OpcUa_Variant* value, char* text, std::int32_t size);
// The only endpoint's security policy from now on.
void OpcUaDouble_SetEndpointPolicy(const char* policyUri);
// The named call ("CreateSession", ...) answers the status from now on.
void OpcUaDouble_Fail(const char* call, OpcUa_StatusCode status);
// CreateSubscription revises the requested interval.
void OpcUaDouble_ReviseInterval(double requested, double revised);
// The calls so far, one a line, with their telling arguments.
const char* OpcUaDouble_Log();
void OpcUaDouble_ClearLog();
// The server changes the node's value: every monitored item of it is reported through a
// waiting Publish request, on a thread of the double that has ended when this returns. The
// number of notifications sent.
std::int32_t OpcUaDouble_ChangeValue(std::uint16_t ns, std::uint8_t identifierType,
                                     const char* identifier, OpcUa_Variant value);
// The server drops every channel: their callbacks hear "disconnected" on a thread of the
// double that has ended when this returns.
void OpcUaDouble_DropChannels();
std::int32_t OpcUaDouble_PendingPublishes();
// The parent node (the Objects folder is ns 0, numeric "85") refers to the child, an object (1)
// or a variable (2) with the display name. Browse hands out 1000 references at a time.
void OpcUaDouble_AddReference(std::uint16_t parentNs, std::uint8_t parentType, const char* parent,
                              std::uint16_t ns, std::uint8_t type, const char* identifier,
                              std::int32_t nodeClass, const char* displayName);
// Channels and platform layers not yet deleted or cleaned.
std::int32_t OpcUaDouble_OpenChannels();
std::int32_t OpcUaDouble_Platforms();
}
