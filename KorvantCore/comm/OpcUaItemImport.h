// The import of an OPC UA server's address space into an OPC UA client object's groups table:
// every readable variable below the Objects folder of a supported data type becomes an item row,
// in one group per namespace; groups of more than 1000 items are split.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/comm/OpcUaStackApi.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

class List;
class NwOPC_UA;
class Table;

class KORVANT_CORE_API OpcUaItemImport {
public:
    static constexpr std::size_t maxWaitingNodes = 32000;
    static constexpr std::int32_t groupSize = 1000;

    OpcUaItemImport(NwOPC_UA& client, Table& groups) : client_(client), groups_(groups) {}

    // Browses the whole address space; a failed Browse or BrowseNext shows an error box with
    // the status text and ends the import, the groups added so far stay. False then.
    bool run();

private:
    // A node id that owns its texts.
    struct Node {
        std::uint16_t ns = 0;
        std::uint8_t type = 0;
        std::uint32_t numeric = 0;
        std::string text;
        OpcUa_Guid guid{};
        OpcUa_NodeId view() const;
        std::string key() const;
    };
    static Node copyOf(const OpcUa_NodeId& node);

    OpcUa_StatusCode browse(const Node& node);
    void take(const OpcUa_BrowseResult& result);
    // The variable's row when its value can be read and has a supported type.
    void importVariable(const OpcUa_ReferenceDescription& reference);
    List& groupOf(std::uint16_t ns);
    void splitLargeGroups();

    NwOPC_UA& client_;
    Table& groups_;
    std::vector<Node> waiting_;
    std::set<std::string> browsed_;
    // Namespace index to the row of its group added by this import.
    std::map<std::uint16_t, std::int32_t> groupRows_;
};
