// The table in which a page edits an importer's services: written from the importer's sets,
// read back into sets by the rows' names, amounts and alternatives, and dropped with the
// importer.
#include "KorvantCore/broker/ServicesEditTable.h"

#include "KorvantCore/broker/ImpPlace.h"
#include "KorvantCore/broker/ImpTransport.h"
#include "KorvantCore/broker/ImporterCollection.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/script/TransientObject.h"
#include "tests/KorvantCore/broker/BrokerTestNode.h"
#include "tests/KorvantCore/carriers/CarrierTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace services_table_test {

// One service with the name of its set, so that nested sets can be compared as a plain list. The
// comparison covers the order too, and neighbouring entries with the same set name show which
// services belong together.
struct Service {
    std::string set;
    std::string name;
    std::int32_t amount;
    bool operator==(const Service&) const = default;
};

std::vector<Service> flat(const ResImporter::Alternatives& sets) {
    std::vector<Service> services;
    for (const ServiceAlternative& set : sets)
        for (const ImporterService& service : set.services())
            services.push_back({set.name().value_or("-"), service.text(), service.amount});
    return services;
}

// The column comes before the row. Column 1 holds the service, 2 the amount and 3 the alternative;
// amounts are set without this helper because they are numbers, not text.
void put(Table& table, std::int32_t column, std::int32_t row, const char* text) {
    TransientObject cell;
    cell.setString(text);
    table.setCell(column, row, cell, false);
}

class ServicesEditTableTest : public CarrierTest {};

TEST_F(ServicesEditTableTest, TheImportersSetsComeBackAsTheyWereWritten) {
    TestNode* machine = station("Machine");
    ResImporter& importer = *machine->importers()->processingImporter();
    ResImporter::Alternatives sets;
    // The second service goes into the same set through back(), so "Day" holds two services and
    // "Night" one.
    sets.emplace_back(std::optional<std::string>("Day")).addService("Worker", 2);
    sets.back().addService("Crane", 1);
    sets.emplace_back(std::optional<std::string>("Night")).addService("Robot", 3);
    importer.setServiceSets(sets, true);

    Table table(nullptr, List::copyMode);
    ServicesEditTable::write(importer, table);
    // Each service takes a row of its own: two for "Day" and one for "Night".
    EXPECT_EQ(table.lastUsedRow(), 3);
    EXPECT_EQ(flat(ServicesEditTable::read(importer, table)), flat(sets));
}

TEST_F(ServicesEditTableTest, RowsJoinTheirAlternativeAndReadTheirAmounts) {
    TestNode* machine = station("Machine");
    ResImporter& importer = *machine->importers()->processingImporter();
    Table table(nullptr, List::copyMode);
    // Laid out as the page's table is, without services.
    ServicesEditTable::write(importer, table);
    TransientObject amount;
    // Row 1 opens "A", row 2 stays in it, row 3 opens "B", row 4 goes back to "a", row 5 has no
    // service and is skipped.
    put(table, 1, 1, "Worker");
    put(table, 3, 1, "A");
    put(table, 1, 2, "Crane");
    amount.setInteger(-4);
    table.setCell(2, 2, amount, false);
    put(table, 1, 3, "Robot");
    put(table, 3, 3, "B");
    amount.setNumber(TransientObject::kindReal, 2.9);
    table.setCell(2, 3, amount, false);
    // Row 4 names "a" and finds the set "A" despite the case. Its 3 workers join the 1 that row 1
    // stands for with its empty amount, giving 4.
    put(table, 1, 4, "Worker");
    put(table, 3, 4, "a");
    amount.setInteger(3);
    table.setCell(2, 4, amount, false);
    // An alternative without a service must not leave an empty set "C" behind.
    put(table, 3, 5, "C");
    EXPECT_EQ(flat(ServicesEditTable::read(importer, table)),
              (std::vector<Service>{{"A", "Worker", 4}, {"A", "Crane", 0}, {"B", "Robot", 2}}))
        << "an empty amount is 1, a negative one 0, a real one cut; a name met again adds up";
}

TEST_F(ServicesEditTableTest, ATransportImporterMakesEachServiceASetOfItsOwn) {
    TestNode* machine = station("Machine");
    // The transport importer has to be added before it can be fetched in the next line.
    machine->importers()->addTransportImporter(nullptr, ResImporter::newWay);
    ResImporter& transport = *machine->importers()->transportImporter();
    Table table(nullptr, List::copyMode);
    put(table, 1, 1, "Carrier");
    // Row 2 stays empty on purpose: the sets are named after their rows, so this one must be
    // called "3" and not "2".
    put(table, 1, 3, "Forklift");
    EXPECT_EQ(flat(ServicesEditTable::read(transport, table)),
              (std::vector<Service>{{"1", "Carrier", 1}, {"3", "Forklift", 1}}));
}

} // namespace services_table_test
