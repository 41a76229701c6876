// A model with an OPC UA client object "C" and helpers that give it groups and items and read
// the table form back.
#pragma once

#include "KorvantCore/comm/NwOPC_UA.h"
#include "KorvantCore/infoflow/NwList2D.h"
#include "KorvantCore/lists/ListVar.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/script/TransientObject.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"

#include <string>
#include <vector>

// The client is created in SetUp after the base fixture, so addGroup works from a test body but
// not from a constructor of a derived fixture.
class OpcUaClientTest : public ModelTest {
protected:
    using Lines = std::vector<std::string>;

    void SetUp() override {
        ModelTest::SetUp();
        client = add<NwOPC_UA>("C");
    }

    // Each group is allocated on its own, so the returned reference stays valid when more groups
    // are added. An interval left at 0 makes addItem create items that are not subscribed or not
    // deferred.
    OpcUaItemGroup& addGroup(const char* name, std::uint16_t ns, std::int32_t read = 0,
                             std::int32_t write = 0) {
        auto& group = *client->groups().emplace_back(std::make_unique<OpcUaItemGroup>(client));
        group.name.assign(name);
        group.namespaceIndex = ns;
        group.readInterval = read;
        group.writeInterval = write;
        return group;
    }
    // Both flags are taken from the group's intervals at this moment, so set the intervals first;
    // changing them later does not reach items already added.
    static OpcUaItem& addItem(OpcUaItemGroup& group, const char* alias, const char* identifier,
                              std::uint8_t identifierType = OpcUa_IdentifierType_String) {
        OpcUaItem& item = group.items.emplace_back();
        // An empty alias leaves the item's alias as constructed.
        if (*alias)
            item.alias.assign(alias);
        item.identifier = identifier;
        item.identifierType = identifierType;
        item.subscribed = group.readInterval != 0;
        item.writeDeferred = group.writeInterval != 0;
        return item;
    }
    // The unchecked cast relies on the node's list being a Table.
    Table& table(const char* name) {
        auto* node = add<NwList2D>(name);
        return *static_cast<Table*>(node->list());
    }
    static std::string text(const List& table, int column, int row) {
        TransientObject cell;
        table.getCell(column, row, cell);
        // A void cell gets its own text, so that tests can tell it from an empty string.
        if (cell.getKind() == TransientObject::kindVoid)
            return "<void>";
        char buffer[256];
        cell.printOn(buffer, sizeof buffer);
        return buffer;
    }
    // The item table of the group row.
    static List& itemTable(const List& groups, int row) {
        TransientObject cell;
        groups.getCell(1, row, cell);
        return *cell.getList();
    }
    static void put(List& table, int column, int row, const char* text) {
        TransientObject cell;
        cell.setString(text);
        table.setCell(column, row, cell, false);
    }
    // Only the last line counts, and it has to match in full: for the text "bad" it must be
    // "error: bad". No lines at all means no error.
    static bool isError(const Lines& lines, const std::string& text) {
        return !lines.empty() && lines.back() == "error: " + text;
    }

    NwOPC_UA* client = nullptr;
};
