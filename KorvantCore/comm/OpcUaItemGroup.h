// A group of items of an OPC UA client object: one namespace, one read interval (the
// publishing interval of the subscription it joins; 0 unmonitored) and one write interval (the
// cycle in which deferred writes are sent; 0 writes at once).
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/comm/OpcUaItem.h"
#include "KorvantCore/registry/ZYQ_TableString.h"

#include <cstdint>
#include <vector>

class NwOPC_UA;

class KORVANT_CORE_API OpcUaItemGroup {
public:
    static constexpr std::size_t maxItems = 8192;

    explicit OpcUaItemGroup(NwOPC_UA* owner) : owner(owner) {}

    // Whether the first item is registered with the server.
    bool registered() const { return !items.empty() && items.front().registered(); }
    // UnregisterNodes of every item's node; each item drops its value and binding. A failure is
    // reported with the group's name.
    void unregisterNodes();
    // The write timer of the group's write interval, started when it is the first group of it.
    void joinWriteTimer();
    void leaveWriteTimer();
    // One Write of every item with a write pending, whose flags are cleared; a failure is
    // reported, not retried.
    void writeCycle();
    // Read of the current values of the items without a write pending; failures change nothing.
    void refreshByRead();

    ZYQ_TableString name;
    std::uint16_t namespaceIndex = 0;
    std::int32_t readInterval = 0;
    std::int32_t writeInterval = 0;
    std::vector<OpcUaItem> items;
    NwOPC_UA* owner;
};
