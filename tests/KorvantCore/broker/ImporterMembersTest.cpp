// A station's importers as the method language reaches them: "Imp", "SetupImp", "FailImp" and
// "TransportImp" followed by a point and a member of the importer.
#include "KorvantCore/broker/ImpPlace.h"
#include "KorvantCore/broker/ImpTransport.h"
#include "KorvantCore/broker/ImporterCollection.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/lists/TableColumnSpec.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "tests/KorvantCore/carriers/CarrierTestSupport.h"
#include "tests/KorvantCore/events/MemberRequest.h"
#include "tests/support/KeywordTextFile.h"
#include "tests/support/ParamName.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace importer_members_test {

// One line of a services table in plain values, so that a whole table can be compared in a single
// expectation.
struct Row {
    std::string service;
    std::int32_t amount;
    std::string set;
    bool operator==(const Row&) const = default;
};

// Rows and columns of a table count from 1, and a table without used rows gives an empty vector.
std::vector<Row> rowsOf(const Table& table) {
    std::vector<Row> rows;
    for (std::int32_t row = 1; row <= table.lastUsedRow(); ++row) {
        TransientObject service;
        TransientObject amount;
        TransientObject set;
        table.getCell(1, row, service);
        table.getCell(2, row, amount);
        table.getCell(3, row, set);
        // getString() can give null, from which a std::string must not be built, hence the
        // replacement value.
        rows.push_back({service.getString() ? service.getString() : "", amount.getInteger(),
                        set.getString() ? set.getString() : ""});
    }
    return rows;
}

// One service together with the name of the set it belongs to; unlike in Row, the set is given for
// each service of a set.
struct Service {
    std::string set;
    std::string name;
    std::int32_t amount;
    bool operator==(const Service&) const = default;
};

// Lists the services of all sets one after the other. A set without a name shows as "-". A set
// without services leaves no trace in the result, so a test that cares about empty sets has to
// look at the alternatives themselves.
std::vector<Service> flat(const ResImporter::Alternatives& sets) {
    std::vector<Service> services;
    for (const ServiceAlternative& set : sets)
        for (const ImporterService& service : set.services())
            services.push_back({set.name().value_or("-"), service.text(), service.amount});
    return services;
}

// Fills columns 1 to 3 of one row, reusing a single cell that changes from string to integer and
// back. The table must already have columns that take these types.
void put(Table& table, std::int32_t row, const char* service, std::int32_t amount,
         const char* set) {
    TransientObject cell;
    cell.setString(service);
    table.setCell(1, row, cell, false);
    cell.setInteger(amount);
    table.setCell(2, row, cell, false);
    cell.setString(set);
    table.setCell(3, row, cell, false);
}

// Gives each test a fresh station. The tests send requests to the station and then look at the
// importer behind it, so that a member's name and its effect are checked together.
class ImporterMembersTest : public CarrierTest {
protected:
    void SetUp() override {
        // The base fixture has to be set up first, as station() builds on it.
        CarrierTest::SetUp();
        machine = station("Machine");
    }
    // Looked up anew at each call and dereferenced unchecked, so the station must have a
    // processing importer, as a new one does.
    ImpPlace& processing() { return *machine->importers()->processingImporter(); }

    TestNode* machine = nullptr;
};

TEST_F(ImporterMembersTest, TheServicesTableListsEachSetsServicesWithTheSetsNameOnItsFirstRow) {
    ResImporter::Alternatives sets;
    sets.emplace_back(std::optional<std::string>("A")).addService("Welder", 2);
    sets.emplace_back(std::optional<std::string>("B")).addService("Welder", 1);
    // back() is set B, which thereby has two services while A has one. In the table the second of
    // them leaves out the set's name, so a reader has to take it from the row above.
    sets.back().addService("Crane", 1);
    // Zero is the result when the sets are accepted.
    ASSERT_EQ(processing().setServiceSets(sets, true), 0u);
    Table table(nullptr, List::copyMode);
    Request resultRequest("Imp", "getServices");
    const TransientObject& result = resultRequest.list(&table).call(*machine);
    EXPECT_NE(result.getKind(), TransientObject::kindError) << result.getErrorText();
    EXPECT_EQ(rowsOf(table),
              (std::vector<Row>{{"Welder", 2, "A"}, {"Welder", 1, "B"}, {"Crane", 1, ""}}));
}

TEST_F(ImporterMembersTest, EachSetGoesIntoATableOfItsOwnNamedAfterTheSet) {
    // Starts with one set that has no name; the table has to name it all the same and calls it
    // "alt1", while B keeps its name.
    ResImporter::Alternatives sets(1);
    sets[0].addService("Welder", 2);
    sets.emplace_back(std::optional<std::string>("B")).addService("Crane", 1);
    ASSERT_EQ(processing().setServiceSets(sets, true), 0u);
    Table table(nullptr, List::copyMode);
    Request("Imp", "getAlternativeServices").list(&table).call(*machine);
    ASSERT_EQ(table.lastUsedRow(), 2);
    // Pairs the expected set name with its one service. The set field of Row is not compared here,
    // as the name comes from the inner table.
    const std::vector<std::pair<std::string, Row>> expected = {{"alt1", {"Welder", 2, ""}},
                                                               {"B", {"Crane", 1, ""}}};
    for (std::int32_t row = 1; row <= 2; ++row) {
        SCOPED_TRACE(row);
        TransientObject cell;
        table.getCell(1, row, cell);
        // The cell holds a table of its own. It and its name are checked for null before use,
        // since the lines after them dereference both.
        List* set = cell.getList();
        ASSERT_NE(set, nullptr);
        ASSERT_NE(set->name(), nullptr);
        // Table rows start at 1 and the vector at 0, hence row - 1.
        EXPECT_EQ(std::string(set->name()), expected[row - 1].first);
        TransientObject service;
        TransientObject amount;
        set->getCell(1, 1, service);
        set->getCell(2, 1, amount);
        EXPECT_EQ(std::string(service.getString()), expected[row - 1].second.service);
        EXPECT_EQ(amount.getInteger(), expected[row - 1].second.amount);
    }
    TestNode* other = station("Other");
    Request("Imp", "setAlternativeServices").list(&table).call(*other);
    const ResImporter::Alternatives& taken =
        other->importers()->processingImporter()->alternatives();
    // sameSets() does not look at names, so the flat list is compared as well. It shows that the
    // made-up "alt1" has become the set's real name at the other station.
    EXPECT_TRUE(ServiceAlternative::sameSets(taken, processing().alternatives()));
    EXPECT_EQ(flat(taken), (std::vector<Service>{{"alt1", "Welder", 2}, {"B", "Crane", 1}}));
}

TEST_F(ImporterMembersTest, ATableSetsTheServicesRowsJoiningTheSetTheyName) {
    Table table(nullptr, List::copyMode);
    // Run while the station has no services yet, so that the table has the layout of getServices
    // before put() writes to it.
    Request("Imp", "getServices").list(&table).call(*machine);
    put(table, 1, "Welder", 2, "A");
    // Names no set, so the crane joins set A from the row before; row 3 names B and opens a second
    // set.
    put(table, 2, "Crane", 1, "");
    put(table, 3, "Welder", 1, "B");
    Request resultRequest("Imp", "setServices");
    const TransientObject& result = resultRequest.list(&table).call(*machine);
    EXPECT_NE(result.getKind(), TransientObject::kindError) << result.getErrorText();
    EXPECT_EQ(flat(processing().alternatives()),
              (std::vector<Service>{{"A", "Welder", 2}, {"A", "Crane", 1}, {"B", "Welder", 1}}));
    // Writing the services through the station makes them the importer's own, so it no longer
    // follows a class in them.
    EXPECT_TRUE(processing().hasFlag(ResImporter::ownAlternatives));

    // The same table read by a transport importer gives a set for each row, numbered 1 to 3. The
    // set names in the third column and the joining of row 2 to row 1 do not apply there.
    machine->importers()->addTransportImporter(nullptr, ResImporter::newWay);
    Request("TransportImp", "setServices").list(&table).call(*machine);
    EXPECT_EQ(flat(machine->importers()->transportImporter()->alternatives()),
              (std::vector<Service>{{"1", "Welder", 1}, {"2", "Crane", 1}, {"3", "Welder", 1}}));
}

TEST_F(ImporterMembersTest, ATableWhoseColumnsDoNotFitSetsNoServices) {
    Table table(nullptr, List::copyMode);
    // The amounts are declared as strings where an integer column is needed; the service column
    // fits.
    constexpr TableColumnSpec::Row textAmounts[] = {
        {1, ListDataType::ldtString, 15, "Dienst", "Service"},
        {2, ListDataType::ldtString, 7, "Menge", "Amount"},
    };
    TableColumnSpec(&table, textAmounts).apply();
    Request resultRequest("Imp", "setServices");
    const TransientObject& result = resultRequest.list(&table).call(*machine);
    EXPECT_EQ(result.getErrorNumber(), TableColumnSpec::wrongColumnTypeMessage);
    // The columns are refused as a whole: no service is taken with a missing or guessed amount.
    EXPECT_TRUE(processing().alternatives().empty());
}

// A switch of the importer: its name in the method language, the flag that marks it as set here,
// and a way to read it directly. The reader is a plain function pointer, so its lambda must not
// capture anything.
struct SettingCase {
    const char* member;
    ResImporter::Flag ownBit;
    bool (*read)(const ResImporter&);
};

class ImporterSettingTest : public ImporterMembersTest,
                            public testing::WithParamInterface<SettingCase> {};

TEST_P(ImporterSettingTest, ASwitchIsReadAsInheritedUntilItIsSetHere) {
    const SettingCase& c = GetParam();
    TestNode* derived = derive(machine);
    ResImporter& importer = *derived->importers()->processingImporter();
    Request readPath("Imp", c.member);
    // The reference is to the request's result, so readPath has to stay alive while it is read.
    const TransientObject& before = readPath.call(*derived);
    EXPECT_EQ(readPath.access().ownership, 0) << "the class station's value";
    const bool was = before.getBoolean();
    // Writes the opposite of the inherited value, so the change shows whatever the default is.
    // ReleaseAllServices is on in a new station, for example, and is therefore switched off here.
    Request("Imp", c.member).boolean(!was).assign(*derived);
    EXPECT_EQ(c.read(importer), !was);
    EXPECT_TRUE(importer.hasFlag(c.ownBit));
    Request again("Imp", c.member);
    EXPECT_EQ(again.call(*derived).getBoolean(), !was);
    // Ownership is 0 while the value comes from the class station and 1 once it is set at the
    // station itself.
    EXPECT_EQ(again.access().ownership, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Switches, ImporterSettingTest,
    testing::Values(
        SettingCase{"Interruptible", ResImporter::ownInterruptible,
                    [](const ResImporter& i) { return i.hasFlag(ResImporter::interruptible); }},
        SettingCase{"ReleaseAllServices", ResImporter::ownReleaseAll,
                    [](const ResImporter& i) { return i.hasFlag(ResImporter::releaseAllServ); }}),
    ParamName<&SettingCase::member>());

TEST_F(ImporterMembersTest, APriorityWrittenThroughTheStationIsTheImportersOwn) {
    TestNode* derived = derive(machine);
    // The German and the English name reach the same member: what is written as "Priorität" is
    // read back as "Priority".
    Request("Imp", "Priorität").integer(3).assign(*machine);
    EXPECT_EQ(processing().priority(), 3);
    Request inherited("Imp", "Priority");
    EXPECT_EQ(inherited.call(*derived).getInteger(), 3) << "the derived station follows";
    EXPECT_EQ(inherited.access().ownership, 0);
    Request("Imp", "Priority").integer(5).assign(*derived);
    EXPECT_EQ(derived->importers()->processingImporter()->priority(), 5);
    // The derived station's 5 does not travel up to the class.
    EXPECT_EQ(processing().priority(), 3);
}

TEST_F(ImporterMembersTest, SwitchingOffTheProcessingImporterOfCommonResourcesSwitchesOffTheSetUp) {
    machine->setImporterSwitch(Node::importerActive, true);
    // With common resources one importer serves processing and set-up, so switching on the first
    // has raised both bits. This is asserted, as the check for zero further down would otherwise
    // prove nothing about the set-up.
    ASSERT_EQ(machine->importerSwitches() & (Node::importerActive | Node::setupImporterActive),
              Node::importerActive | Node::setupImporterActive);
    Request("Imp", "Active").boolean(false).assign(*machine);
    EXPECT_EQ(machine->importerSwitches() & (Node::importerActive | Node::setupImporterActive), 0);
    Request active("Imp", "Aktiv");
    EXPECT_FALSE(active.call(*machine).getBoolean());
    // Switched off on purpose still counts as the station's own value.
    EXPECT_EQ(active.access().ownership, 1);
    EXPECT_EQ(Request("TransportImp", "Active").call(*machine).getErrorNumber(),
              Node::missingObjectMessage)
        << "a station without transport importer";
}

TEST_F(ImporterMembersTest,
       WithoutCommonResourcesTheSetUpGetsAnImporterOfItsOwnLikeTheProcessingOne) {
    // Set before the importers part, so that the set-up importer made later can be seen to carry
    // the 4 over.
    Request("Imp", "Priority").integer(4).assign(*machine);
    // Up to here both roles are served by one object.
    ASSERT_EQ(machine->importers()->setUpImporter(), &processing());
    Request("Imp", "Common").boolean(false).assign(*machine);
    ResImporter* setUp = machine->importers()->setUpImporter();
    ASSERT_NE(setUp, nullptr);
    EXPECT_NE(setUp, &processing());
    EXPECT_EQ(setUp->kind(), ResImporter::setupKind);
    EXPECT_EQ(setUp->priority(), 4);
    EXPECT_FALSE(Request("Imp", "Common").call(*machine).getBoolean());
    EXPECT_EQ(Request("SetupImp", "Priority").call(*machine).getInteger(), 4);
    // "Common" belongs to the processing importer, so it is refused as an unknown name, not as a
    // missing object.
    EXPECT_EQ(Request("SetupImp", "Common").call(*machine).getErrorNumber(),
              Node::unknownIdentifierMessage)
        << "only the processing importer serves the set-up";
}

TEST_F(ImporterMembersTest, ANewStationKeepsItsRepairAndProcessingImportersOnly) {
    ImporterCollection& importers = *machine->importers();
    // Two slots hold the same importer, which must be written once and not twice.
    EXPECT_EQ(importers.at(ResImporter::setupKind), importers.at(ResImporter::processingKind));
    KeywordTextFile file;
    const std::string text = file.write([&](ObjFileWriter& writer) { importers.writeTo(writer); });
    // The number after "apos" is the slot: 0 failure, 1 set-up, 2 processing, 3 transport. The
    // shared importer appears under 2, and slot 3 is empty in a new station.
    EXPECT_NE(text.find("apos 0"), std::string::npos) << text;
    EXPECT_NE(text.find("apos 2"), std::string::npos) << text;
    EXPECT_EQ(text.find("apos 1"), std::string::npos) << "the set-up is the processing's";
    EXPECT_EQ(text.find("apos 3"), std::string::npos) << text;
}

TEST_F(ImporterMembersTest, ANameThatIsNoImporterMemberIsAnUnknownIdentifier) {
    // The importer exists, so the error is about the name and differs from the missing object that
    // a station without transport importer reports.
    Request resultRequest("Imp", "Speed");
    const TransientObject& result = resultRequest.call(*machine);
    EXPECT_EQ(result.getErrorNumber(), Node::unknownIdentifierMessage);
}

} // namespace importer_members_test
