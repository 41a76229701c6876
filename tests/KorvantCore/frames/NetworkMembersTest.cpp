/*
 * Reads, writes and calls the members of a frame, either directly through NwObjRequest or as
 * script source through evaluate, and compares the results with the frame's own state.
 * NetworkMembersTest sets up the plant with two nodes, and the other fixtures build on it with
 * observers, a lockout zone, shift calendars or a 3D double. Many tests also make a derived frame,
 * to see which values it inherits and which it owns. Doubles for windows and the 3D view are
 * installed globally, so a test or its TearDown takes them out again before they go.
 */
#include "KorvantCore/api/Vantrix3dAPI.h"
#include "KorvantCore/blocks/Interface.h"
#include "KorvantCore/blocks/Line.h"
#include "KorvantCore/carriers/SingleCarrier.h"
#include "KorvantCore/carriers/StationEnergy.h"
#include "KorvantCore/displays/IconTable.h"
#include "KorvantCore/elements/PE_Point.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/graphics/NwGraphicBaseContainer.h"
#include "KorvantCore/graphics/NwLineGraphic.h"
#include "KorvantCore/graphics/NwRectGraphic.h"
#include "KorvantCore/graphics/PolycurveData.h"
#include "KorvantCore/infoflow/NwData.h"
#include "KorvantCore/infoflow/NwLockoutZone.h"
#include "KorvantCore/infoflow/NwShift.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/ListFormat.h"
#include "KorvantCore/lists/List_1D.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/objects/ObjCommand.h"
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/registry/ZYQ_TableString.h"
#include "KorvantCore/reports/UserMenu.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/PredestSettings.h"
#include "KorvantCore/startup/Preferences.h"
#include "KorvantCore/util/CommonMessages.h"
#include "KorvantCore/util/PathVar.h"
#include "platform/ui/DeviceContext.h"
#include "platform/ui/ImageFile.h"
#include "platform/ui/UiApplication.h"
#include "tests/KorvantCore/broker/DeletingObserver.h"
#include "tests/KorvantCore/displays/AutoGraphicRecorder.h"
#include "tests/KorvantCore/frames/FrameFixture.h"
#include "tests/KorvantCore/frames/RecordingWindows.h"
#include "tests/KorvantCore/objects/NwObjRequest.h"
#include "tests/support/ComputerAccessSwitch.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <initializer_list>
#include <limits>
#include <map>
#include <memory>
#include <numbers>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace {

// A result as text: "true", "42", "0.5", the text, the object's name, or "void".
std::string shown(const TransientObject& value) {
    // Kinds not listed are taken as numbers and printed with %g, so 10.0 reads "10" and 0.5 reads
    // "0.5". An object result has to lead to an existing object, since its name is read at once.
    switch (value.getKind()) {
    case TransientObject::kindBoolean:
        return value.getBoolean() ? "true" : "false";
    case TransientObject::kindInteger:
        return std::to_string(value.getInteger());
    case TransientObject::kindString:
        return value.getString();
    case TransientObject::kindObject:
        return value.getObjectIfObject()->getName();
    case TransientObject::kindVoid:
        return "void";
    default: {
        char text[32];
        std::snprintf(text, sizeof text, "%g", value.numericValue());
        return text;
    }
    }
}

// The base of the fixtures below: a plant at the root with "First" and "Second", inserted in that
// order, which the tests on counting and on Sankey flows rely on.
class NetworkMembersTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        plant = frame(root, "Plant");
        first = node(plant, "First");
        node(plant, "Second");
    }

    // Returns the request and not just the value, so the caller can also ask for ownership(): the
    // tests expect 1 for a value the frame holds itself and 0 for an inherited one.
    std::unique_ptr<NwObjRequest> read(NwObj& target, const char* member) {
        auto request = std::make_unique<NwObjRequest>(member);
        EXPECT_TRUE(request->call(target)) << member;
        return request;
    }
    // The request lives until the end of the statement, and shown() returns a text of its own, so
    // nothing points into the request afterwards.
    std::string shownMember(NwObj& target, const char* member) {
        return shown(read(target, member)->result());
    }
    // A station of that capacity in the frame; its carrier counts the units it holds.
    static SingleCarrier* station(Network* frame, const char* name, std::int32_t capacity) {
        // The carrier is built for the node first and handed over only when its element and
        // capacity are set.
        TestNode* made = node(frame, name);
        auto carrier = std::make_unique<SingleCarrier>(*made, nullptr, NwObj::modeNewClass);
        carrier->setElement(std::make_unique<PE_Point>(carrier.get()));
        carrier->setCapacity(capacity);
        // The plain pointer is taken before the move, which leaves the unique_ptr empty. The node
        // owns the carrier from then on, so the pointer is good only as long as the node.
        SingleCarrier* held = carrier.get();
        made->setCarrier(std::move(carrier));
        return held;
    }

    Network* plant = nullptr;
    TestNode* first = nullptr;
};

using Value = std::variant<std::int32_t, double, bool, const char*>;

// The type of value decides which kind of argument is sent. readBack is compared after a refused
// write too, where it shows the value that stayed.
struct WriteCase {
    const char* member;
    Value value;
    std::uint32_t error; // 0 when the write is taken
    const char* readBack;
};

class NetworkMemberWriteTest : public NetworkMembersTest,
                               public testing::WithParamInterface<WriteCase> {};

// Runs once per row with a new fixture, so no row sees what another wrote.
TEST_P(NetworkMemberWriteTest, AWriteIsTakenOrRefusedAndReadBack) {
    const WriteCase& write = GetParam();
    NwObjRequest request(write.member);
    std::visit(
        [&request](auto value) {
            using T = decltype(value);
            // The kinds are separate methods of the request, so the type has to be sorted out at
            // compile time. The last branch takes the one type left, const char*.
            if constexpr (std::is_same_v<T, std::int32_t>)
                request.integer(value);
            else if constexpr (std::is_same_v<T, double>)
                request.real(value);
            else if constexpr (std::is_same_v<T, bool>)
                request.boolean(value);
            else
                request.text(value);
        },
        write.value);
    // assign() returns true for a refused write as well; it tells that the member was found, and
    // the refusal stands in error().
    EXPECT_TRUE(request.assign(*plant));
    EXPECT_EQ(request.error(), write.error) << request.errorText();
    // Reads by the same name it wrote, so a German name is checked in both directions.
    EXPECT_EQ(shownMember(*plant, write.member), write.readBack);
}

// "Exchange" is taken despite its capital and reads back in small letters, while "swap" leaves
// "merge" in place. The refused zoom factors 0.05, 0 and -1 have an error of their own each, and
// the factor stays 1. ShowStandardMenus accepts false without an error yet still reads true, and
// SmartAnimation accepts a write but reads as void. 0x00FF00 reads back as the decimal 65280.
INSTANTIATE_TEST_SUITE_P(
    Members, NetworkMemberWriteTest,
    testing::Values(WriteCase{"ReplacementMode", "Exchange", 0, "exchange"},
                    WriteCase{"ErsetzungsModus", "swap", Network::replacementModeMessage, "merge"},
                    WriteCase{"ZoomFactor", 10.0, 0, "10"},
                    WriteCase{"ZoomFactor", 0.05, CommonMessages::outOfRange, "1"},
                    WriteCase{"ZoomFaktor", 0.0, Network::zeroValueMessage, "1"},
                    WriteCase{"ZoomFactor", -1.0, CommonMessages::negativeValue, "1"},
                    WriteCase{"ModifyStructure", false, 0, "false"},
                    WriteCase{"StrukturAendern", false, 0, "false"},
                    WriteCase{"BackgroundColor", 0x00FF00, 0, "65280"},
                    WriteCase{"ShowObjectLabels", true, 0, "true"},
                    WriteCase{"StateBlocked", true, 0, "true"},
                    WriteCase{"StatusGestört", true, 0, "true"},
                    WriteCase{"UserMenuTitle", "Tools", 0, "Tools"},
                    WriteCase{"ShowUserPopupMenu", true, 0, "true"},
                    WriteCase{"ShowStandardMenus", false, 0, "true"},
                    WriteCase{"SmartAnimation", true, 0, "void"},
                    WriteCase{"Failed", true, 0, "true"}, WriteCase{"Angehalten", true, 0, "true"},
                    WriteCase{"ScalingFactor", 1.0, 0, "1"}));

// A user attribute may not hide a name already in use. The list tries English and German members,
// a method and the child "First", so names of children are blocked as well.
TEST_F(NetworkMembersTest, TheFramesNamesAreMembersNotFreeForUserAttributes) {
    for (const char* taken : {"NumMU", "AnzahlBEs", "Kapazitaet", "drawLine", "First"}) {
        ZYQ_TableString name(taken);
        EXPECT_FALSE(plant->canAddUserAttribute(name.getEntry())) << taken;
    }
    ZYQ_TableString free("Throughput");
    EXPECT_TRUE(plant->canAddUserAttribute(free.getEntry()));

    ZYQ_TableString failed("Gestört");
    EXPECT_EQ(plant->memberKind(failed.getEntry()), memberObservable);
    // An id holds the number of the class above the low 16 bits and the number of the member
    // within them. Here member 5 belongs to the frame's class, and below member 54 belongs to the
    // node's.
    EXPECT_EQ(plant->memberId(failed.getEntry()), (Network::classNumber << 16) + 5);
    ZYQ_TableString label("Label");
    EXPECT_EQ(plant->memberId(label.getEntry()), (NwIcon::classNumber << 16) + 54)
        << "a name the frame lacks is the node's";

    // The table is what the user is shown. Hidden members are left out of it but can still be
    // read, as the last check shows with NumAttr.
    std::unique_ptr<MemberList> list = plant->memberTable();
    auto listed = [&list](const char* name) { return list->findByName(name) != nullptr; };
    EXPECT_TRUE(listed("NumNodes"));
    EXPECT_TRUE(listed("Label")) << "the node's rows follow";
    EXPECT_FALSE(listed("NumAttr")) << "hidden";
    EXPECT_FALSE(listed("AvailableCtrl")) << "hidden";
    EXPECT_EQ(read(*plant, "NumAttr")->result().getKind(), TransientObject::kindInteger)
        << "a hidden name is still answered by the node";
}

// Gives 20 rows with two gaps, so the limit of 15 and the skipping of rows without text are tested
// together: rows 1 to 15 less row 2 make 14 entries.
TEST_F(NetworkMembersTest, AUserMenuTableGivesEntriesFromTheFirstFifteenRowsWithATextEach) {
    Table given(nullptr, List::copyMode);
    // The first column is given the string type before the cells are written.
    given.setColumnDataType(1, ldtString);
    TransientObject cell;
    for (std::int32_t row = 1; row <= 20; ++row) {
        // Row 2 has no text and adds no entry; row 3 has no path.
        if (row != 2) {
            cell.setString(("Entry " + std::to_string(row)).c_str());
            given.setCell(1, row, cell, false);
        }
        // A row without a path still makes an entry, with an empty path; only the text is
        // required.
        if (row != 3) {
            cell.setString(("run" + std::to_string(row)).c_str());
            given.setCell(2, row, cell, false);
        }
    }
    EXPECT_TRUE(NwObjRequest("UserMenu").list(&given).assign(*plant));
    ASSERT_NE(plant->userMenu(), nullptr);
    // The entries close up: the second one comes from row 3, and the last from row 15, not from
    // row 14 or 20.
    const std::vector<BaseMenu::Entry>& entries = plant->userMenu()->entries();
    ASSERT_EQ(entries.size(), 14u) << "rows 1 to 15, but the one without text";
    EXPECT_EQ(entries[0], (BaseMenu::Entry{u"Entry 1", "run1"}));
    EXPECT_EQ(entries[1], (BaseMenu::Entry{u"Entry 3", ""}));
    EXPECT_EQ(entries.back(), (BaseMenu::Entry{u"Entry 15", "run15"}));
    EXPECT_FALSE(plant->userMenu()->isActive()) << "the show switch stays";

    // Read back: a table of two string columns, fixed at 15 rows.
    const std::unique_ptr<NwObjRequest> back = read(*plant, "UserMenu");
    // The plant has been written to, so the table it returns counts as its own.
    EXPECT_EQ(back->ownership(), 1);
    const List* table = back->result().getList();
    ASSERT_NE(table, nullptr);
    // The gap at row 2 is not restored. Fourteen entries fill rows 1 to 14, so row 2 now holds
    // "Entry 3" and row 14 holds "run15".
    EXPECT_EQ(table->lastUsedRow(), 14);
    // Cells are addressed by column and then row, so this is the first column of the second row.
    table->getCell(1, 2, cell);
    EXPECT_STREQ(cell.getString(), "Entry 3");
    table->getCell(2, 14, cell);
    EXPECT_STREQ(cell.getString(), "run15");
    // Column 1, row 16 is one row too many, and column 3, row 1 is one column too many; the size
    // stays fixed although only 14 rows are filled.
    EXPECT_TRUE(table->exceedsFixedSize(1, 16));
    EXPECT_TRUE(table->exceedsFixedSize(3, 1));

    // A refused value must not leave an empty menu behind, so the context menu is still null
    // afterwards.
    NwObjRequest refused("UserPopupMenu");
    refused.integer(3).assign(*plant);
    EXPECT_NE(refused.error(), 0u) << "no table";
    EXPECT_EQ(plant->contextMenu(), nullptr);
}

// Numbers start at 1 and follow the order of insertion. Both 0 and 3 lie just outside the two
// children and give void, not an error.
TEST_F(NetworkMembersTest, ChildrenAreCountedFromOneInDrawingOrder) {
    EXPECT_EQ(shownMember(*plant, "NumNodes"), "2");
    for (auto [number, expected] :
         {std::pair{0, "void"}, {1, "First"}, {2, "Second"}, {3, "void"}}) {
        NwObjRequest request("objekt");
        request.integer(number);
        EXPECT_TRUE(request.call(*plant));
        EXPECT_EQ(shown(request.result()), expected) << number;
    }
    EXPECT_EQ(shownMember(*plant, "EventController"), "void");
    // The same question is asked before and after the plant gets its controller, first by the
    // English and then by the German name.
    controller(plant);
    EXPECT_EQ(shownMember(*plant, "Ereignisverwalter"), "EventController");
}

// The connector runs from "First" to an interface inside the cell but is drawn up to the cell's
// picture. Asked at the cell, the member finds the interface behind that end.
TEST_F(NetworkMembersTest, AConnectorEndingAtTheFrameLeadsToItsInterface) {
    Network* cell = frame(plant, "Cell");
    auto* entrance = new Interface(nullptr, NwObj::modeDerive);
    entrance->setName("Entrance", 4);
    ASSERT_TRUE(cell->insertChild(entrance, false));
    NwArc* arc = connect(plant, first, entrance, "In");
    // Sets the drawn ends apart from the true ones: in the plant the line ends at the frame, not
    // at the interface within.
    arc->setDrawnEnds(first, cell);

    NwObjRequest found("getInterfaceOfConnector");
    EXPECT_TRUE(found.object(arc).call(*cell));
    EXPECT_EQ(found.result().getObjectIfObject(), entrance);
    NwObjRequest elsewhere("holeÜbergangZuKante");
    EXPECT_TRUE(elsewhere.object(arc).call(*plant));
    EXPECT_EQ(shown(elsewhere.result()), "void") << "the connector does not end at the frame";
    // An object of the wrong kind is an error whose text names the kind wanted, while a connector
    // that ends elsewhere is a valid question answered with void.
    NwObjRequest wrong("getInterfaceOfConnector");
    EXPECT_TRUE(wrong.object(first).call(*cell));
    EXPECT_EQ(wrong.error(), 8044u);
    EXPECT_NE(wrong.errorText().find("Connector"), std::string::npos) << wrong.errorText();
}

// placeholder
TEST_F(NetworkMembersTest, TheSectionMustHoldTheAxesOrigin) {
    // The axes origin of a new frame lies at (300, 300).
    NwObjRequest outside("setRepresentationArea");
    // The area from 0 to 200 falls short of the origin at 300 in both directions.
    EXPECT_TRUE(outside.integer(0).integer(0).integer(200).integer(200).call(*plant));
    EXPECT_EQ(outside.error(), CommonMessages::outOfRange);
    // After the refusal the rectangle still equals a default one, so no part of the bad area was
    // stored.
    EXPECT_EQ(plant->contentRectangle(), Network::ContentRectangle{});
    NwObjRequest tooWide("setRepresentationArea");
    // This area does hold the origin, but 100 + 31950 reaches 32050, so it is refused for its
    // extent and not for the origin.
    EXPECT_TRUE(tooWide.integer(100).integer(100).integer(31950).integer(400).call(*plant));
    EXPECT_EQ(tooWide.error(), CommonMessages::outOfRange);

    NwObjRequest edge("setzeDarstellungsBereich");
    // 100 + 200 is exactly 300: an origin on the far edge counts as held.
    EXPECT_TRUE(edge.integer(100).integer(100).integer(200).integer(200).call(*plant));
    EXPECT_EQ(edge.error(), 0u) << edge.errorText();
    EXPECT_EQ(plant->contentRectangle(), (Network::ContentRectangle{100, 100, 200, 200}));
}

TEST_F(NetworkMembersTest, ADerivedFrameShowsItsOriginsSettingsUntilItWritesItsOwn) {
    // The instance is derived before the values are written, so the settings have to reach it
    // through inheritance and cannot have been copied along.
    Network* instance = copy(plant, NwObj::modeDerive, root, "Instance");
    EXPECT_TRUE(NwObjRequest("UserMenuTitle").text("Tools").assign(*plant));
    EXPECT_TRUE(NwObjRequest("BackgroundColor").integer(0x123456).assign(*plant));
    auto title = read(*instance, "Benutzermenütitel");
    EXPECT_EQ(shown(title->result()), "Tools");
    // Zero marks the value as inherited; after the instance writes its own title the same question
    // gives 1.
    EXPECT_EQ(title->ownership(), 0);
    EXPECT_EQ(shownMember(*instance, "Hintergrundfarbe"), std::to_string(0x123456));

    EXPECT_TRUE(NwObjRequest("UserMenuTitle").text("Mine").assign(*instance));
    // Writing a title in the instance first parts the shared menu. Without that the write would
    // change the plant's title too.
    EXPECT_NE(instance->userMenu(), plant->userMenu()) << "the instance made the menu its own";
    EXPECT_EQ(read(*instance, "UserMenuTitle")->ownership(), 1);
    EXPECT_TRUE(NwObjRequest("UserMenuTitle").text("Changed").assign(*plant));
    EXPECT_EQ(shownMember(*instance, "UserMenuTitle"), "Mine");
    EXPECT_EQ(shownMember(*plant, "UserMenuTitle"), "Changed");
    // Owning the menu does not cut off the other settings: the colour still follows the plant.
    EXPECT_TRUE(NwObjRequest("BackgroundColor").integer(0xABCDEF).assign(*plant));
    EXPECT_EQ(instance->bgColor(), 0xABCDEFu) << "still inherited";
}

// The sum goes down through nested frames: 3 in the plant and 2 in the cell give 5.
TEST_F(NetworkMembersTest, CapacitySumsNestedStationsUntilOneIsUnlimited) {
    EXPECT_EQ(shownMember(*plant, "Capacity"), "0") << "no stations";
    station(plant, "Buffer", 3);
    Network* cell = frame(plant, "Cell");
    station(cell, "Lathe", 2);
    EXPECT_EQ(shownMember(*plant, "Kapazität"), "5");
    EXPECT_EQ(shownMember(*plant, "NumMU"), "0");
    // Adding the largest 32-bit integer to 5 would overflow; the sum is held at 2147483647 instead
    // of wrapping to a negative number.
    station(plant, "Bulk", 2147483647);
    EXPECT_EQ(shownMember(*plant, "Capacity"), "2147483647") << "a sum beyond the integers";
    // A capacity of -1 stands for no limit and overrides the sum, both in the cell that holds the
    // station and in the plant above it.
    station(cell, "Store", -1);
    EXPECT_EQ(shownMember(*plant, "Capacity"), "-1");
    EXPECT_EQ(shownMember(*cell, "Capacity"), "-1");
}

// Every member is read by script under its English or German name, for the plant and partly for
// the cell, while the units on the stations change.
TEST_F(NetworkMembersTest, TheContentsMembersCountTheUnitsOfTheStationsThroughNestedFrames) {
    struct Expected {
        const char* numMU;
        const char* numMUParts;
        const char* empty;
        const char* occupied;
        const char* full;
    };
    // Runs one small method per member. The German name for the parts is tried in both spellings,
    // with the umlaut and with "ue", and both must give the same value.
    auto expectFromMethod = [this](const char* frame, const Expected& expected, const char* what) {
        const std::string path = std::string("return .") + frame + ".";
        const std::pair<const char*, const char*> members[] = {
            {"NumMU", expected.numMU},    {"AnzahlBEStücke", expected.numMUParts},
            {"Leer", expected.empty},     {"Occupied", expected.occupied},
            {"Voll", expected.full},      {"AnzahlBEStuecke", expected.numMUParts},
            {"Belegt", expected.occupied}};
        for (const auto& [member, value] : members) {
            const Answer answer = evaluate("-> any\n" + path + member + "\n");
            EXPECT_EQ(answer.error, "") << frame << "." << member << ", " << what;
            EXPECT_EQ(answer.text, value) << frame << "." << member << ", " << what;
        }
    };
    expectFromMethod("Plant", {"0", "0", "true", "false", "true"}, "no stations: 0 >= 0");

    SingleCarrier* buffer = station(plant, "Buffer", 3);
    Network* cell = frame(plant, "Cell");
    SingleCarrier* lathe = station(cell, "Lathe", 2);
    expectFromMethod("Plant", {"0", "0", "true", "false", "false"}, "empty stations");
    // Two units on a lathe of capacity 2 fill the cell. The plant is not full, since the buffer
    // still has 3 free places, and its NumMU stays 0 because the units lie one frame deeper.
    lathe->setUnitCount(2);
    expectFromMethod("Plant.Cell", {"2", "2", "false", "true", "true"}, "the lathe full");
    expectFromMethod("Plant", {"0", "2", "false", "true", "false"},
                     "NumMU counts only the stations lying in the frame, the parts go deeper");
    buffer->setUnitCount(3);
    // Now 3 of 3 and 2 of 2 places are taken: NumMU counts the 3 in the plant itself, the parts
    // count all 5, and the plant is full.
    expectFromMethod("Plant", {"3", "5", "false", "true", "true"}, "every place taken");
    // With a station that has no limit the plant can no longer be full, whatever the others hold.
    station(cell, "Store", -1);
    expectFromMethod("Plant", {"3", "5", "false", "true", "false"}, "a station without limit");
}

// Follows the graphics of a frame and of one derived from it through drawing, erasing and drawing
// again. The derived frame shares the container of its origin until it draws something itself.
TEST_F(NetworkMembersTest, DrawnElementsGoToTheirLayersAndInheritedGraphicsComeBack) {
    Network* instance = copy(plant, NwObj::modeDerive, root, "Instance");
    // Sends the numbers in order as arguments. For a line they are the layer, the two end points,
    // the colour, the width and the style.
    auto draw = [](Network& target, const char* member,
                   std::initializer_list<std::int32_t> values) {
        NwObjRequest request(member);
        for (std::int32_t value : values)
            request.integer(value);
        EXPECT_TRUE(request.call(target)) << member;
        EXPECT_EQ(request.error(), 0u) << member << ": " << request.errorText();
    };
    draw(*plant, "drawLine", {1, 0, 0, 10, 10, 0xFF, 2, -2});
    draw(*plant, "zeichneLinie", {1, 5, 5, 6, 6, 0, 1, 7});
    draw(*plant, "zeichneRechteck", {2, 50, 50, -20, 10, 0, 1, 9});
    ASSERT_NE(plant->graphics(), nullptr);
    EXPECT_EQ(instance->graphics(), plant->graphics()) << "the derived frame shares them";
    // The casts rest on the order of drawing: the elements are chained as they were drawn, first
    // the two lines and then the rectangle.
    const auto* arrow = static_cast<const NwLineGraphic*>(plant->graphics()->firstElement());
    EXPECT_EQ(arrow->arrow(), 2) << "-2: a solid line with a closed arrow head";
    EXPECT_EQ(arrow->penStyle(), 0);
    EXPECT_EQ(arrow->layer(), 1);
    EXPECT_EQ(arrow->color(), 0xFFu);
    const auto* solid = static_cast<const NwLineGraphic*>(arrow->next());
    EXPECT_EQ(solid->arrow(), 0) << "7 is no style: solid";
    EXPECT_EQ(solid->penStyle(), 0);
    const auto* box = static_cast<const NwRectGraphic*>(solid->next());
    EXPECT_EQ(box->getRect(), (GraphicRect{30, 50, 50, 60})) << "a negative width reaches back";
    // The style 9 given to the rectangle leaves it without a gradient.
    EXPECT_EQ(box->gradient(), 0);

    // Erasing inherited graphics lets them go until the origin passes them on again.
    EXPECT_TRUE(NwObjRequest("eraseAllLayers").call(*instance));
    EXPECT_EQ(instance->graphics(), nullptr);
    EXPECT_NE(plant->graphics(), nullptr);
    // Erasing does not make the instance an owner of empty graphics. It only lets go of the shared
    // ones, which is why a later change in the plant can bring them back.
    EXPECT_FALSE(instance->owns(Network::ownGraphics));
    // Both lines lie on layer 1 and go together; the rectangle on layer 2 stays the same object,
    // so the earlier pointer can be compared.
    draw(*plant, "eraseLayer", {1});
    EXPECT_EQ(plant->graphics()->firstElement(), box);
    EXPECT_EQ(instance->graphics(), plant->graphics());
    draw(*plant, "löscheEbene", {2});
    EXPECT_EQ(plant->graphics(), nullptr) << "an emptied container goes";
    EXPECT_EQ(instance->graphics(), nullptr);

    // Drawing in the derived frame gives it graphics of its own.
    draw(*plant, "drawEllipse", {3, 0, 0, 4, 4, 0, 1});
    NwObjRequest text("drawText");
    EXPECT_TRUE(
        text.integer(3).integer(1).integer(1).integer(0).integer(12).text("Hall").call(*instance));
    // The instance becomes an owner by drawing. It first copies what it showed and then adds its
    // text, so its chain is ellipse and text while the plant keeps the ellipse alone.
    EXPECT_TRUE(instance->owns(Network::ownGraphics));
    ASSERT_NE(instance->graphics(), nullptr);
    EXPECT_NE(instance->graphics(), plant->graphics());
    const NwGraphicBase* copied = instance->graphics()->firstElement();
    EXPECT_EQ(copied->kind(), NwGraphicBase::kindArc) << "the origin's ellipse, copied";
    EXPECT_EQ(copied->next()->kind(), NwGraphicBase::kindText);
    // The plant's chain ends after its one element: the text did not slip into the origin's
    // graphics.
    EXPECT_EQ(plant->graphics()->firstElement()->next(), nullptr);
}

TEST_F(NetworkMembersTest, TheAxesOriginReadsAsTwoRealsWithItsOwnFlag) {
    plant->setAxesOrigin({120, -40});
    Network* instance = copy(plant, NwObj::modeDerive, root, "Instance");
    // Script arrays count from 1, so [1] is x and [2] is y.
    EXPECT_EQ(evaluate("-> any\nreturn .Plant.AxesOrigin[2]\n").text, "-40");
    EXPECT_EQ(evaluate("-> real\nreturn .Instance.AchsenUrsprung[1]\n").text, "120");
    EXPECT_EQ(read(*plant, "AxesOrigin")->ownership(), 1);
    EXPECT_EQ(read(*instance, "AxesOrigin")->ownership(), 0) << "inherited";
    NwObjRequest write("AxesOrigin");
    // A single integer is no pair, so the write is refused and the origin stays at (120, -40).
    EXPECT_TRUE(write.integer(5).assign(*plant));
    EXPECT_NE(write.error(), 0u) << "moving the contents is not built: refused, not taken";
    EXPECT_EQ(plant->axesOrigin(), (NwObj::Pair{120, -40}));
}

// As the tests show, the names "Icon", "Section" and "SectionWithBackground" stand for the
// visibility values 0, 1 and 2.
TEST_F(NetworkMembersTest, ARepresentationModeChosenByNameShowsADefaultSectionAndPassesOn) {
    Network* hall = frame(root, "Hall");
    Network* instance = copy(hall, NwObj::modeDerive, root, "Instance");
    EXPECT_EQ(evaluate("-> string\nreturn .Hall.RepresentationMode\n").text, "Icon");
    // The rectangle covers 50 to 150 across and 60 to 100 down. The default section is built from
    // it further below.
    NwObjRequest draw("drawRectangle");
    ASSERT_TRUE(
        draw.integer(0).integer(50).integer(60).integer(100).integer(40).integer(0).integer(0).call(
            *hall));

    // An unknown name is refused, and the mode stays 0.
    const Answer unknown = evaluate(".Hall.RepresentationMode := \"Sideways\"\n");
    EXPECT_NE(unknown.error.find("out of allowed range"), std::string::npos) << unknown.error;
    EXPECT_EQ(hall->visibility(), 0);
    // Name and value are German here, and the value is in small letters, so upper and lower case
    // make no difference.
    ASSERT_EQ(evaluate(".Hall.DarstellungsModus := \"ausschnitt\"\n").error, "");
    EXPECT_EQ(hall->visibility(), 1);
    // The section starts at the drawing's corner (50, 60) and is widened to reach (300, 300): 300
    // - 50 = 250 and 300 - 60 = 240.
    EXPECT_EQ(hall->contentRectangle(), (Network::ContentRectangle{50, 60, 250, 240}))
        << "the contents grown to hold the axes origin at (300, 300)";
    EXPECT_TRUE(hall->owns(Network::ownContentRectangle));
    // The instance takes over mode and section without owning them.
    auto inherited = read(*instance, "RepresentationMode");
    EXPECT_EQ(shown(inherited->result()), "Section");
    EXPECT_EQ(inherited->ownership(), 0);
    EXPECT_EQ(instance->contentRectangle(), hall->contentRectangle());

    ASSERT_EQ(evaluate(".Instance.RepresentationMode := \"SectionWithBackground\"\n").error, "");
    EXPECT_EQ(instance->visibility(), 2);
    EXPECT_EQ(read(*instance, "RepresentationMode")->ownership(), 1);
    // Going back to the icon does not discard the section, so the hall's rectangle is unchanged
    // afterwards.
    ASSERT_EQ(evaluate(".Hall.RepresentationMode := \"Icon\"\n").error, "");
    EXPECT_EQ(instance->visibility(), 2) << "its own mode stays";
    EXPECT_EQ(hall->contentRectangle(), (Network::ContentRectangle{50, 60, 250, 240}));
}

TEST_F(NetworkMembersTest, ElementsDrawnAtTheEndsOfTheIntegersStayWithin32Bits) {
    // Pictures are rendered at the end of the test, which needs the user interface set up.
    ASSERT_TRUE(UiApplication::ensure());
    // -most can still be written as a 32-bit integer, whereas the negative of least cannot, so
    // code that only flips the sign would overflow on it.
    constexpr std::int32_t most = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t least = std::numeric_limits<std::int32_t>::min();
    // The rows put the limits into positions, extents, widths and styles, so no single argument is
    // left as the only protected one.
    const std::pair<const char*, std::vector<std::int32_t>> calls[] = {
        {"drawRectangle", {1, -5, 0, -most, least, 0, most, 4}},
        {"drawEllipse", {1, most, 0, least, least, 0, least}},
        {"drawLine", {1, most, least, least, most, 0, most, 1}},
        {"drawRectangle", {1, most, most, most, most, 0, -most}},
    };
    for (const auto& [member, values] : calls) {
        NwObjRequest request(member);
        for (std::int32_t value : values)
            request.integer(value);
        EXPECT_TRUE(request.call(*plant)) << member;
        EXPECT_EQ(request.error(), 0u) << member << ": " << request.errorText();
    }
    NwObjRequest text("drawText");
    EXPECT_TRUE(
        text.integer(1).integer(most).integer(least).integer(0).integer(most).text("x").call(
            *plant));
    ASSERT_NE(plant->graphics(), nullptr);
    const auto* box = static_cast<const NwRectGraphic*>(plant->graphics()->firstElement());
    // Values are held at 2^28. A corner plus an extent then comes to 2^29 at the most, which is
    // far inside 32 bits.
    constexpr std::int32_t bound = 1 << 28;
    // Left at -2^28 plus a width of 2^28 gives the right edge 0, although the corner was given at
    // -5.
    EXPECT_EQ(box->getRect(), (GraphicRect{-bound, -bound, 0, 0}))
        << "reaching back from the corner by the extents, each at the bound";
    // The extent is computed over the same extreme elements before they are drawn, so both
    // calculations are exercised.
    plant->contentExtent(false);
    EXPECT_NE(plant->renderBitmap(0, 0, 40, 40), nullptr) << "drawn without overflow";
}

// Operating states

// Records the members it is told of, in order.
class StateObserver : public Object {
public:
    // Looks the name up by the token of the registration. at() throws for a token that was not
    // handed out, so a stray notice fails the test instead of adding an empty name.
    void NotifyObserver(std::uint64_t token, SubjectMessage, const ZYQ_TableString*) override {
        told.push_back(names.at(token));
    }
    // addObserver fills in the token, so the name can be stored only after the call. The ASSERT
    // returns from this helper alone, not from the test.
    void watch(TolvaneObject& subject, const char* member) {
        ZYQ_TableString name(member);
        std::uint64_t entry = 0;
        ASSERT_NE(subject.addObserver(entry, this, name.getEntry()), nullptr) << member;
        names[entry] = member;
    }
    std::map<std::uint64_t, std::string> names;
    // Keeps the order and the repeats, as the tests compare both.
    std::vector<std::string> told;
};

// Watches four states of the plant from the start, so the tests can check what is told as well as
// what is stored.
class FrameStateTest : public NetworkMembersTest {
protected:
    void SetUp() override {
        NetworkMembersTest::SetUp();
        for (const char* member : {"Failed", "Pause", "Unplanned", "Stopped"})
            observer.watch(*plant, member);
    }
    void TearDown() override {
        // The observer is a member of the fixture and the plant holds a pointer to it, so it is
        // signed off while both exist.
        plant->removeObserver(&observer, 0);
        NetworkMembersTest::TearDown();
    }
    // Demands that the source runs without an error and returns its result as text, which is of no
    // interest for plain assignments.
    std::string run(const std::string& source) {
        const Answer answer = evaluate(source);
        EXPECT_EQ(answer.error, "") << source;
        return answer.text;
    }
    // The icon has a name and no picture data; the name is what the tests go by when the frame
    // picks an icon for its state.
    void addIcon(const char* name) {
        IconTable::Icon icon;
        icon.name.assign(name);
        plant->addIcon(icon);
    }
    std::string shownIcon() const { return plant->icons().currentIcon().name.getText(); }

    StateObserver observer;
};

// Unplanned time also sets the pause, and the pause is told first. Only the pause leaves a mark.
TEST_F(FrameStateTest, UnplannedTimePausesTheFrameAndItsEndEndsThePause) {
    run(".Plant.Unplanned := true\n");
    EXPECT_EQ(run("-> boolean\nreturn .Plant.Pause\n"), "true");
    EXPECT_EQ(plant->stateMarks(), Network::pauseMark);
    EXPECT_EQ(observer.told, (std::vector<std::string>{"Pause", "Unplanned"}));
    // Repeats the write under the German name: the list of notices stays at two.
    run(".Plant.Ungeplant := true\n");
    EXPECT_EQ(observer.told.size(), 2u) << "an unchanged state tells nobody";

    run(".Plant.Unplanned := false\n");
    EXPECT_EQ(run("-> boolean\nreturn .Plant.Pause\n"), "false");
    // Ending the unplanned time ends the pause along with it, again in the order pause, unplanned.
    EXPECT_EQ(plant->stateMarks(), 0);
    EXPECT_EQ(observer.told,
              (std::vector<std::string>{"Pause", "Unplanned", "Pause", "Unplanned"}));
}

// Stops are counted, and the user holds at most one of them. The count here runs 2, 3, 3, 2, 2, 1,
// 0, and the observers hear only of the first stop and the last release.
TEST_F(FrameStateTest, TheUsersStopIsOneRequestAmongThoseOfTheZones) {
    plant->addStop();
    plant->addStop();
    EXPECT_EQ(observer.told, (std::vector<std::string>{"Stopped"})) << "once, as it stops";
    run(".Plant.Stopped := true\n");
    run(".Plant.Stopped := true\n");
    EXPECT_EQ(plant->stopCount(), 3u) << "a second write of the same value does nothing";
    // The user's release takes back one request, and repeating it takes back no other, so the two
    // requests from outside keep the frame stopped.
    run(".Plant.Stopped := false\n");
    run(".Plant.Angehalten := false\n");
    EXPECT_EQ(plant->stopCount(), 2u);
    EXPECT_EQ(run("-> boolean\nreturn .Plant.Stopped\n"), "true");
    plant->releaseStop();
    plant->releaseStop();
    EXPECT_EQ(plant->stateMarks() & Network::stoppedMark, 0);
    EXPECT_EQ(run("-> boolean\nreturn .Plant.Stopped\n"), "false");
    // One release too many: the unsigned count must stay at 0 and not wrap round to a huge number.
    plant->releaseStop();
    EXPECT_EQ(plant->stopCount(), 0u);
    EXPECT_EQ(observer.told, (std::vector<std::string>{"Stopped", "Stopped"}))
        << "a release without a request tells nobody";
}

// Several states can hold at once, and the icon goes by their rank: the pause comes before the
// failure, and both before working. A state without a picture is passed over for the next.
TEST_F(FrameStateTest, TheIconShowsTheFirstStateThatHasAPicture) {
    plant->setStatusWithIcons(true, false);
    addIcon("failed");
    addIcon("operational");
    run(".Plant.StateWorking := true\n");
    // Only "failed" and "operational" exist so far, so the working state falls back on the latter.
    EXPECT_EQ(shownIcon(), "operational") << "no picture for working";
    run(".Plant.Failed := true\n");
    EXPECT_EQ(shownIcon(), "failed");
    run(".Plant.Pause := true\n");
    EXPECT_EQ(shownIcon(), "failed") << "no picture for the pause";
    addIcon("pause");
    // The new picture arrived after the pause was set. Switching the pause mark off and on makes
    // the frame choose again.
    run(".Plant.StatePause := false\n.Plant.StatusPause := true\n");
    EXPECT_EQ(shownIcon(), "pause");
    run(".Plant.Pause := false\n.Plant.Failed := false\n");
    EXPECT_EQ(shownIcon(), "operational");
    // Ending pause and failure leaves the working mark from the start in place.
    EXPECT_EQ(plant->stateMarks(), Network::workingMark);
}

// Sets four states and one further stop request, so the reset has to clear a count of two and not
// just the user's stop.
TEST_F(FrameStateTest, AResetEndsEveryStateOnceAndClearsTheMarks) {
    run(".Plant.Unplanned := true\n.Plant.Failed := true\n.Plant.Stopped := true\n"
        ".Plant.StateSetup := true\n");
    plant->addStop();
    // The notices from setting the states are dropped, so the list compared at the end comes from
    // the reset alone.
    observer.told.clear();
    plant->simReset(*controller(plant));
    EXPECT_FALSE(plant->isPaused() || plant->isInUnplannedTime() || plant->isFailed());
    EXPECT_EQ(plant->stopCount(), 0u);
    EXPECT_FALSE(plant->isStoppedByUser());
    EXPECT_EQ(plant->stateMarks(), 0);
    // Each state is told once although the unplanned time and the pause hang together.
    EXPECT_EQ(observer.told, (std::vector<std::string>{"Pause", "Unplanned", "Failed", "Stopped"}));
}

// The observer deletes the frame while its state is still being changed. The script has to finish
// without an error, and afterwards the frame must be gone.
TEST_F(NetworkMembersTest, AFrameDeletedByWhatItsStateChangeTellsGoesWhenTheChangeIsDone) {
    EventCtl* const events = controller(plant);
    for (const char* member : {"Failed", "Pause", "Unplanned"}) {
        // A new cell is made for each member, since the one of the former round has been deleted.
        Network* cell = frame(plant, "Cell");
        DeletingObserver deleting(events, *cell);
        ASSERT_TRUE(deleting.watch(*cell, member)) << member;
        EXPECT_EQ(evaluate(std::string(".Plant.Cell.") + member + " := true\n").error, "")
            << member;
        EXPECT_EQ(plant->findChild("Cell"), nullptr) << member;
    }
}

// Bad values written to the state members, and bad arguments of the members that take some.
struct BadCall {
    // The source is run as a complete method body and not as an argument list.
    const char* source;
    const char* error; // a part of the error text; empty when it runs without one
};

class FrameBadCallTest : public NetworkMembersTest, public testing::WithParamInterface<BadCall> {};

// Whatever the call says, the plant must be neither failed, paused nor stopped afterwards and
// carry no mark.
TEST_P(FrameBadCallTest, ABadArgumentGivesAClearErrorAndChangesNothing) {
    const Answer answer = evaluate(GetParam().source);
    // An empty text has to be handled apart: find("") succeeds in every string, so the other
    // branch would accept an unexpected error.
    if (*GetParam().error == 0)
        EXPECT_EQ(answer.error, "") << GetParam().source;
    else
        EXPECT_NE(answer.error.find(GetParam().error), std::string::npos)
            << GetParam().source << ": " << answer.error;
    EXPECT_FALSE(plant->isFailed() || plant->isPaused() || plant->isStopped());
    EXPECT_EQ(plant->stateMarks(), 0);
}

// The "5" and "4" are looked for in messages about the number of arguments: copyBitmapToFile gets
// four, between the one and the five it takes in other tests, and copyBitmapToClipboard gets one.
// The last row is the opposite check, as scrolling to the ends of the integers has to run without
// an error.
INSTANTIATE_TEST_SUITE_P(
    Members, FrameBadCallTest,
    testing::Values(BadCall{".Plant.Failed := \"yes\"\n", "not of data type boolean"},
                    BadCall{".Plant.Pause := void\n", "not of data type boolean"},
                    BadCall{".Plant.StateWorking := 1.5\n", "not of data type boolean"},
                    BadCall{".Plant.Stopped := .Plant\n", "not of data type boolean"},
                    BadCall{".Nowhere.Failed := true\n", "Nowhere"},
                    BadCall{".Plant.copyBitmapToFile(\"x\", 1, 2, 3)\n", "5"},
                    BadCall{".Plant.copyBitmapToClipboard(1)\n", "4"},
                    BadCall{".Plant.copyBitmapToClipboard(0, 0, 2147483647, 2147483647)\n",
                            "range"},
                    BadCall{".Plant.copyBitmapToClipboard(0, 0, -5, 10)\n", "range"},
                    BadCall{".Plant.copyBitmapToFile(void)\n", "string"},
                    BadCall{".Plant.getLockoutZoneList(3)\n", "list"},
                    BadCall{".Plant.setXYOrigin(\"a\", 0)\n", "integer"},
                    BadCall{".Plant.setXYOrigin(2147483647, -2147483647)\n", ""}));

// Energy

TEST_F(NetworkMembersTest, TheEnergyMembersSumTheStationsThroughNestedFrames) {
    // Three stations at two depths, one of them without energy, which must add nothing and must
    // not disturb the sums.
    SingleCarrier* press = station(plant, "Press", 1);
    Network* cell = frame(plant, "Cell");
    SingleCarrier* lathe = station(cell, "Lathe", 1);
    station(cell, "Idle", 1); // without energy
    // The powers add up to 4, and the working power is set to twice that, so the sums for the two
    // states differ: 4 and 8.
    const std::pair<SingleCarrier*, double> powers[] = {{press, 2.5}, {lathe, 1.5}};
    for (const auto& [carrier, power] : powers) {
        carrier->setEnergy(true, true);
        ASSERT_EQ(carrier->energyState(), StationEnergy::operational);
        StationEnergy& energy = *carrier->energy();
        energy.setSetting(StationEnergy::operationalPower, power);
        energy.setSetting(StationEnergy::workingPower, 2 * power);
        // An hour operational, then an hour working.
        energy.restartStatistics(0, StationEnergy::operational);
        energy.book(StationEnergy::operational, StationEnergy::working, 3600);
        energy.book(StationEnergy::working, StationEnergy::working, 7200);
    }
    // One hour at 2.5 and 1.5 gives 4, one hour at 5 and 3 gives 8, together 12. PowerInput is the
    // sum of the operational powers, 4, although the last booking was for working.
    const std::pair<const char*, const char*> expected[] = {
        {"PowerInput", "4"},
        {"Leistungsaufnahme", "4"},
        {"StatEnergyOperationalConsumption", "4"},
        {"StatEnergyWorkingConsumption", "8"},
        {"StatEnergieGesamtVerbrauch", "12"},
        {"StatEnergySetupConsumption", "0"},
        {"StatEnergyFailConsumption", "0"},
        {"StatEnergyStandbyConsumption", "0"},
        {"StatEnergyOffConsumption", "0"},
    };
    for (const auto& [member, value] : expected) {
        const Answer answer = evaluate(std::string("-> real\nreturn .Plant.") + member + "\n");
        EXPECT_EQ(answer.error, "") << member;
        EXPECT_EQ(answer.text, value) << member;
    }
    // The cell holds only the lathe: one hour at 2 * 1.5 is 3.
    EXPECT_EQ(evaluate("-> real\nreturn .Plant.Cell.StatEnergyWorkingConsumption\n").text, "3");
}

// The window and pictures

TEST_F(NetworkMembersTest, TheAxesOriginMovesTheContentsAlongUnlessOneWouldLeaveTheFrame) {
    // The positions are chosen so that "First" has little room on the left and above, which
    // decides what is refused further below.
    plant->setAxesOrigin({100, 100});
    first->setPosition(50, 60, false, true);
    plant->findChild("Second")->setPosition(200, 200, false, true);
    // The origin goes from 100 to 80, so "First" moves by the same -20, from 50 to 30.
    ASSERT_EQ(evaluate(".Plant.XPosOrigin3D := 80\n").error, "");
    EXPECT_EQ(plant->axesOrigin(), (NwObj::Pair{80, 100}));
    EXPECT_EQ(first->positionX(), 30) << "the contents keep their place against the origin";
    // Fractions are cut off: 120.9 and 90.2 become 120 and 90. That is +40 and -10, so "First"
    // goes from (30, 60) to (70, 50).
    ASSERT_EQ(evaluate(".Plant.AxesOrigin := makeArray(120.9, 90.2)\n").error, "");
    EXPECT_EQ(plant->axesOrigin(), (NwObj::Pair{120, 90}));
    EXPECT_EQ(first->positionX(), 70);
    EXPECT_EQ(first->positionY(), 50);

    // From 120 to 40 is a move of -80, which would put "First" at -10. The huge values check that
    // the move is computed without overflow.
    const std::pair<const char*, const char*> refused[] = {
        {".Plant.XPosOrigin3D := 40\n", "outside of the frame"},
        {".Plant.YPosUrsprung3D := 2147483647\n", "outside of the frame"},
        {".Plant.AchsenUrsprung := makeArray(-2147483647.0, 0.0)\n", "outside of the frame"},
        {".Plant.AxesOrigin := makeArray(1.0, 2.0, 3.0)\n", "size"},
        {".Plant.AxesOrigin := 5\n", ""},
    };
    for (const auto& [source, error] : refused) {
        const Answer answer = evaluate(source);
        EXPECT_NE(answer.error, "") << source;
        // For the last row the expected part is empty and matches any text, so there only the
        // check above, that an error was given, counts.
        EXPECT_NE(answer.error.find(error), std::string::npos) << source << ": " << answer.error;
        // A refusal must come before anything is moved: neither the origin nor the child may have
        // changed.
        EXPECT_EQ(plant->axesOrigin(), (NwObj::Pair{120, 90})) << source;
        EXPECT_EQ(first->positionX(), 70) << source;
    }
}

TEST_F(NetworkMembersTest, AnOriginTheWidenedSectionCouldNotHoldIsRefused) {
    Network* hall = frame(plant, "Hall"); // nothing inside that could leave the frame
    // The origin is placed first, since a section is accepted only if it holds the origin: 30500
    // lies between 30000 and 31000.
    hall->setAxesOrigin({30500, 50});
    NwObjRequest area("setRepresentationArea");
    EXPECT_TRUE(area.integer(30000).integer(0).integer(1000).integer(100).call(*hall));
    ASSERT_EQ(area.error(), 0u) << area.errorText();
    // The section is put on show, which makes its limits matter for the new origin.
    hall->setVisibility(1);
    // To hold -32000 the section would have to stretch from there to its right edge at 31000, and
    // -1 would start it left of the frame.
    for (const char* source : {".Plant.Hall.AxesOrigin := makeArray(-32000, 50)\n",
                               ".Plant.Hall.XPosOrigin3D := -1\n"}) {
        EXPECT_NE(evaluate(source).error.find("outside of the frame"), std::string::npos) << source;
        EXPECT_EQ(hall->axesOrigin(), (NwObj::Pair{30500, 50})) << source;
        EXPECT_EQ(hall->contentRectangle(), (Network::ContentRectangle{30000, 0, 1000, 100}));
    }
    // The right edge stays at 31000 and the left one moves to 29000, so the width grows from 1000
    // to 2000.
    ASSERT_EQ(evaluate(".Plant.Hall.XPosOrigin3D := 29000\n").error, "");
    EXPECT_EQ(hall->contentRectangle(), (Network::ContentRectangle{29000, 0, 2000, 100}))
        << "the section widens to hold the origin";
}

TEST_F(NetworkMembersTest, ABitmapOfContentsTooLargeIsRefusedAsAnAreaIs) {
    // One child far out makes the contents huge. No area is given in the calls, so the extent
    // worked out from the contents has to pass the same range check as a given one.
    first->setPosition(31000, 31000, false, true);
    // The second entry brings its argument along, since the text is pasted into the source as it
    // stands.
    for (const char* member : {"copyBitmapToClipboard", "copyBitmapToFile(\"x\")"})
        EXPECT_NE(evaluate(std::string(".Plant.") + member + "\n").error.find("range"),
                  std::string::npos)
            << member;
}

TEST_F(NetworkMembersTest, AFrameWithTheWindowOpenScrollsAndRedrawsItsPictureInTheParent) {
    ASSERT_TRUE(UiApplication::ensure());
    // The recorder is a local variable installed globally, so the last line of the test takes it
    // out before it goes.
    RecordingWindows windows;
    FrameWindows::install(&windows);
    Network* cell = frame(plant, "Cell");
    cell->setPosition(200, 150, false, true);
    ASSERT_TRUE(plant->openDialog(false));
    ASSERT_TRUE(cell->openDialog(false));
    // Views are numbered in the order of opening: the plant's first, then the cell's.
    RecordingView& plantView = *windows.views[0];
    RecordingView& cellView = *windows.views[1];
    // Work left over from opening the windows is painted and then forgotten, so the repaints seen
    // later come from the redraw.
    plant->repaintUpdateRect();
    plantView.repaints.clear();

    // A negative scroll position is raised to 0, while 70 is taken as it is.
    ASSERT_EQ(evaluate(".Plant.Cell.setXYOrigin(-5, 70)\n").error, "");
    EXPECT_EQ(cellView.scroll, (DeviceContext::Point{0, 70}));
    const int before = cellView.invalidations;
    ASSERT_EQ(evaluate(".Plant.Cell.zeichneNeu\n").error, "");
    EXPECT_GT(cellView.invalidations, before);
    // The parent only notes the area at first; it is painted when the pending update is carried
    // out here.
    plant->repaintUpdateRect();
    ASSERT_FALSE(plantView.repaints.empty()) << "the picture in the parent is drawn anew";
    const std::array<int, 4> area = plantView.repaints.front();
    const std::optional<NwObj::Rect> icon = cell->getIconRect(true);
    ASSERT_TRUE(icon.has_value());
    // The repainted area must span the icon from left to right; it may be larger.
    EXPECT_LE(area[0], icon->left);
    EXPECT_GE(area[2], icon->right);
    FrameWindows::install(nullptr);
}

TEST_F(NetworkMembersTest, RearrangingPutsTheSelectedObjectsOnTheGridOfTheOpenWindow) {
    ASSERT_TRUE(UiApplication::ensure());
    RecordingWindows windows;
    FrameWindows::install(&windows);
    const PredestSettings& grid = Preferences::record();
    // With a grid step of 1 every position would lie on the grid, and the test could not tell a
    // snap from no move.
    ASSERT_GT(grid.gridX, 1);
    ASSERT_GT(grid.gridY, 1);
    NwObj* second = plant->findChild("Second");
    // One above a grid line across and one below a grid line down, so snapping has to go to the
    // nearest line and not just cut off.
    first->setPosition(3 * grid.gridX + 1, 2 * grid.gridY - 1, false, true);
    second->setPosition(grid.gridX + 1, grid.gridY + 1, false, true);
    // Only this one is selected. The other also stands off the grid and must stay there.
    first->setFlag(NwObj::flagSelected, true);
    plant->setNetworkFlags(plant->networkFlags() | Network::gridShownFlag);

    // Selection and grid are already set, so the closed window is the only reason why nothing
    // moves yet.
    ASSERT_EQ(evaluate(".Plant.rearrange\n").error, "");
    EXPECT_EQ(first->positionX(), 3 * grid.gridX + 1) << "no window open, no grid to snap to";

    ASSERT_TRUE(plant->openDialog(false));
    ASSERT_EQ(evaluate(".Plant.aufräumen\n").error, "");
    EXPECT_EQ(first->positionX(), 3 * grid.gridX);
    EXPECT_EQ(first->positionY(), 2 * grid.gridY);
    EXPECT_EQ(second->positionX(), grid.gridX + 1) << "not selected";
    FrameWindows::install(nullptr);
}

TEST_F(NetworkMembersTest, ABitmapOfTheContentsGoesToAFileNamedWithPng) {
    ASSERT_TRUE(UiApplication::ensure());
    // A folder of this process's own: the general-moves twin of this program runs beside it.
    const TempFolder folder;
    // The name is given without an ending; the file is then found under the same name with ".png"
    // added.
    const std::string base = (folder / "picture").string();
    const Answer whole = evaluate("-> boolean\nreturn .Plant.copyBitmapToFile(\"" + base + "\")\n");
    EXPECT_EQ(whole.text, "true") << whole.error;
    ImageFile::Picture picture;
    ASSERT_TRUE(ImageFile::load(base + ".png", 0, picture));
    const Network::ContentRectangle extent = plant->contentExtent(true);
    // The picture of the whole contents is 2 larger than their extent in each direction.
    EXPECT_EQ(picture.width, extent.width + 2);
    EXPECT_EQ(picture.height, extent.height + 2);

    // An area of 30 by 20 at (5, 6) is written under the same name, so the new size also shows
    // that the old file was replaced.
    const Answer part = evaluate("-> boolean\nreturn .Plant.kopiereBitmapInDatei(\"" + base +
                                 "\", 5, 6, 30, 20)\n");
    EXPECT_EQ(part.text, "true") << part.error;
    ASSERT_TRUE(ImageFile::load(base + ".png", 0, picture));
    EXPECT_EQ(picture.width, 30);
    EXPECT_EQ(picture.height, 20);

    // A file that cannot be written is reported by the result false.
    const Answer nowhere = evaluate("-> boolean\nreturn .Plant.copyBitmapToFile(\"" +
                                    (folder / "missing" / "picture").string() + "\")\n");
    EXPECT_EQ(nowhere.text, "false") << "a folder that does not exist";
}

// Without access to the computer no picture goes outside the model's folder, and a picture without
// a name goes nowhere rather than to ".png" in the current folder.
TEST_F(NetworkMembersTest, ABitmapFileNeedsANameAndLeavesTheModelsFolderOnlyWithAccess) {
    ASSERT_TRUE(UiApplication::ensure());
    const TempFolder folder;
    const std::filesystem::path current = std::filesystem::current_path();
    // The current folder is moved into the temporary one, so a stray ".png" would land where the
    // test can look for it.
    std::filesystem::current_path(folder.path());
    const Answer unnamed = evaluate("-> boolean\nreturn .Plant.copyBitmapToFile(\"\")\n");
    // Put back before the checks, so that a failing one does not leave the process in a folder
    // about to be deleted.
    std::filesystem::current_path(current);
    EXPECT_EQ(unnamed.text, "false") << unnamed.error;
    EXPECT_FALSE(std::filesystem::exists(folder / ".png"));

    const std::string base = (folder / "outside").string();
    {
        // The switch holds for this block only. The same call is repeated after it and succeeds,
        // which shows that the refusal came from the switch and not from the path.
        ComputerAccessSwitch prohibited(true);
        const Answer refused =
            evaluate("-> boolean\nreturn .Plant.copyBitmapToFile(\"" + base + "\")\n");
        EXPECT_NE(refused.error.find("Access to the computer is prohibited"), std::string::npos)
            << refused.error;
        EXPECT_FALSE(std::filesystem::exists(base + ".png"));
    }
    EXPECT_EQ(evaluate("-> boolean\nreturn .Plant.copyBitmapToFile(\"" + base + "\")\n").text,
              "true");
}

// A zone in the plant, run by its controller, with the plant and its sub-frame as members.
class FrameLockoutZoneTest : public NetworkMembersTest {
protected:
    // The controller and the zone both lie in the plant, and the plant is a member of the zone it
    // contains.
    void SetUp() override {
        NetworkMembersTest::SetUp();
        ASSERT_NE(controller(plant), nullptr);
        cell = frame(plant, "Cell");
        zone = new NwLockoutZone(nullptr, NwObj::modeNewClass);
        zone->setName("Zone", 4);
        ASSERT_TRUE(plant->insertChild(zone, false));
        for (const char* path : {".Plant", ".Plant.Cell"}) {
            NwObjRequest request("addObject");
            EXPECT_TRUE(request.text(path).call(*zone));
            // call() returns true for a refused argument too, so the error is checked apart.
            ASSERT_EQ(request.error(), 0u) << path << ": " << request.errorText();
        }
    }
    std::string run(const std::string& source) {
        const Answer answer = evaluate(source);
        EXPECT_EQ(answer.error, "") << source;
        return answer.text;
    }

    Network* cell = nullptr;
    NwLockoutZone* zone = nullptr;
};

// The failure travels from the cell to the zone and from there as a stop request to the plant,
// which reads as stopped without having failed. When the failure ends, the counts of both frames
// return to 0.
TEST_F(FrameLockoutZoneTest, AFailedFrameStopsItsZoneUntilItsFailureEnds) {
    run(".Plant.Cell.Failed := true\n");
    EXPECT_TRUE(zone->isStopped());
    EXPECT_EQ(plant->stopCount(), 1u) << "the zone's stop is a request of the frame";
    EXPECT_EQ(run("-> boolean\nreturn .Plant.Stopped\n"), "true");
    run(".Plant.Cell.Failed := false\n");
    EXPECT_FALSE(zone->isStopped());
    EXPECT_EQ(plant->stopCount(), 0u);
    EXPECT_EQ(cell->stopCount(), 0u);
}

// The zone counts its causes, while a member frame gets one request however many causes there are,
// so the count stays 1 until the cell recovers as well.
TEST_F(FrameLockoutZoneTest, AFrameFailingWhileItsZoneStandsLeavesTheOtherCauseInForce) {
    run(".Plant.Cell.Failed := true\n");
    run(".Plant.Failed := true\n");
    run(".Plant.Failed := false\n");
    EXPECT_TRUE(zone->isStopped()) << "the cell still fails";
    EXPECT_EQ(plant->stopCount(), 1u);
    run(".Plant.Cell.Failed := false\n");
    EXPECT_FALSE(zone->isStopped());
    EXPECT_EQ(plant->stopCount(), 0u);
}

// The script passes its own table and reads it after the call, so the member has to fill the given
// table and not return a new one.
TEST_F(FrameLockoutZoneTest, TheZonesOfTheFrameAreListed) {
    const Answer answer = evaluate(
        "-> object\nvar zones: table\n.Plant.getLockoutZoneList(zones)\nreturn zones[1, 1]\n");
    EXPECT_EQ(answer.error, "");
    EXPECT_EQ(answer.object, zone);
}

// Whatever the list held goes: one column of type object with its type shown, the zones in the
// order they took the frame, and no heading.
TEST_F(FrameLockoutZoneTest, TheZoneListIsOneColumnOfObjectsWithItsTypeShown) {
    // The second zone takes in the plant after the first one did, which fixes the expected order.
    auto* second = new NwLockoutZone(nullptr, NwObj::modeNewClass);
    second->setName("Second", 6);
    ASSERT_TRUE(plant->insertChild(second, false));
    NwObjRequest request("addObject");
    EXPECT_TRUE(request.text(".Plant").call(*second));
    ASSERT_EQ(request.error(), 0u) << request.errorText();

    auto* table = new Table(nullptr, List::copyMode);
    auto* list = new List_1D(nullptr, List::copyMode, ldtList);
    // The casts give both containers the common type List, which an initializer list needs. Table
    // and one-column list must then end up alike.
    for (List* target : {static_cast<List*>(table), static_cast<List*>(list)}) {
        SCOPED_TRACE(target == table ? "table" : "list");
        TransientObject old;
        old.setString("old");
        // The old contents are longer than the answer, three rows against two, and in the table
        // also wider, so any remains would show in the used size.
        for (std::int32_t row = 1; row <= 3; ++row)
            target->setCell(1, row, old, false);
        if (target == table)
            target->setCell(2, 1, old, false);
        NwObjRequest call("getLockoutZoneList");
        EXPECT_TRUE(call.list(target).call(*plant));
        EXPECT_EQ(call.error(), 0u) << call.errorText();
        ListFormat& format = *target->format();
        EXPECT_TRUE(format.flags() & ListFormat::showTypeFlag);
        EXPECT_EQ(format.maxColumn(), 1);
        EXPECT_EQ(format.getColumnDataType(1), ldtObject);
        EXPECT_EQ(target->lastUsedColumn(), 1);
        EXPECT_EQ(target->lastUsedRow(), 2);
        TransientObject cell;
        const NwObj* zones[] = {zone, second};
        for (std::int32_t row = 1; row <= 2; ++row) {
            target->getCell(1, row, cell);
            // The cells hold paths to the zones; resolving such a path has to lead to the zone
            // itself.
            ASSERT_NE(cell.getPathVar(), nullptr) << row;
            EXPECT_EQ(cell.getPathVar()->resolveObject(nullptr), zones[row - 1]) << row;
        }
        // Row 0 is the heading, which is looked at only for the table.
        if (target == table) {
            target->getCell(1, 0, cell);
            EXPECT_EQ(cell.getKind(), TransientObject::kindVoid) << "no heading";
        }
        // Both lists are made with new and given up here at the end of their round.
        target->releaseFrom(nullptr);
    }
}

// Shift calendars of frames

class FrameShiftCalendarTest : public NetworkMembersTest {
protected:
    // Derived frames get counterparts of the calendars only if these are inserted before the frame
    // is derived, so the tests call this first.
    static NwShift* calendar(Network* frame, const char* name) {
        auto* shift = new NwShift(nullptr, NwObj::modeDerive);
        shift->setName(name, 4);
        EXPECT_TRUE(frame->insertChild(shift, false)) << name;
        return shift;
    }
    // Assigns the path as text, as a user would. An empty text takes the calendar away.
    static void name(Network& frame, const char* path) {
        NwObjRequest request("ShiftcalendarObject");
        request.text(path);
        EXPECT_TRUE(request.assign(frame)) << path;
        EXPECT_EQ(request.error(), 0u) << request.errorText();
    }
    // The cast is unchecked, so only calendars and their counterparts may be passed.
    static std::vector<Node*> controlled(NwObj* shift) {
        return static_cast<NwShift*>(shift)->controlledObjects();
    }
    using Nodes = std::vector<Node*>;
};

// A path shared between frames is read anew in each, so "Day" in the derived frame means that
// frame's own "Day". The test follows which calendar controls which frame as the plant names one,
// changes it and drops it.
TEST_F(FrameShiftCalendarTest, TheCalendarAFrameNamesControlsItAndTheFramesSharingItsPath) {
    NwShift* day = calendar(plant, "Day");
    NwShift* night = calendar(plant, "Night");
    Network* sharing = copy(plant, NwObj::modeDerive, root, "Sharing");
    Network* owning = copy(plant, NwObj::modeDerive, root, "Owning");
    // This frame gets a path of its own before the plant has one, so later changes in the plant
    // must pass it by.
    name(*owning, "Night");
    EXPECT_FALSE(plant->isNetworkFlagSet(30));

    name(*plant, "Day");
    // The flag follows the calendar: not set before a name is given, set with one, and cleared
    // again by the empty name.
    EXPECT_TRUE(plant->isNetworkFlagSet(30));
    EXPECT_EQ(controlled(day), Nodes{plant});
    EXPECT_EQ(controlled(derivedIn(sharing, day)), Nodes{sharing})
        << "the shared path names the derived frame's own calendar";
    EXPECT_TRUE(controlled(derivedIn(owning, day)).empty()) << "an own path stays";
    EXPECT_EQ(controlled(derivedIn(owning, night)), Nodes{owning});
    auto shared = read(*sharing, "ShiftcalendarObject");
    EXPECT_EQ(shared->result().getObjectIfObject(), derivedIn(sharing, day));
    EXPECT_EQ(shared->ownership(), 0);

    // A change has to sign the frames off from the old calendar as well as on to the new one, in
    // the plant and in the frame sharing its path.
    name(*plant, "Night");
    EXPECT_TRUE(controlled(day).empty()) << "the frame leaves the old calendar";
    EXPECT_EQ(controlled(night), Nodes{plant});
    EXPECT_TRUE(controlled(derivedIn(sharing, day)).empty());
    EXPECT_EQ(controlled(derivedIn(sharing, night)), Nodes{sharing});

    // Dropping the name in the plant clears the derived frame too, although nothing was written
    // there.
    name(*plant, "");
    EXPECT_FALSE(plant->isNetworkFlagSet(30));
    EXPECT_TRUE(controlled(night).empty());
    EXPECT_TRUE(controlled(derivedIn(sharing, night)).empty());
    EXPECT_EQ(shownMember(*sharing, "ShiftcalendarObject"), "void");
}

// The window double records each question and gives the prepared answer; without an answer the
// question counts as cancelled. The rounds below change the answer and send the command again.
TEST_F(FrameShiftCalendarTest, TheSelectCommandShowsTheReferenceAndSetsWhatTheUserLeft) {
    NwShift* day = calendar(plant, "Day");
    NwShift* night = calendar(plant, "Night");
    name(*plant, "Day");
    RecordingWindows windows;
    FrameWindows::install(&windows);

    // The menu command leads to the question too, and as no answer is prepared yet the calendar
    // stays as it was.
    EXPECT_TRUE(plant->onNetworkCommand(34326, false, false, false));
    ASSERT_EQ(windows.shiftCalendarQuestions.size(), 1u);
    EXPECT_EQ(windows.shiftCalendarQuestions[0].first, plant);
    EXPECT_EQ(windows.shiftCalendarQuestions[0].second.path, u"Day");
    EXPECT_TRUE(windows.shiftCalendarQuestions[0].second.own);
    EXPECT_EQ(controlled(day), Nodes{plant}) << "cancelled";

    ObjCommand select;
    select.kind = ObjCommand::editShiftCalendar;
    // The second value tells whether the frame shall hold the reference itself.
    windows.shiftCalendarAnswer = ShiftCalendarChoice{u"  Night ", true};
    plant->executeCommand(select);
    EXPECT_TRUE(controlled(day).empty());
    EXPECT_EQ(controlled(night), Nodes{plant}) << "a typed path, the blanks around it dropped";

    const std::string dayPath = *day->getPath();
    // A leading "*" marks a reference to the object in place of a path to be looked up. The path
    // is widened character by character, which is right for plain ASCII names as here.
    windows.shiftCalendarAnswer =
        ShiftCalendarChoice{u"*" + std::u16string(dayPath.begin(), dayPath.end()), true};
    plant->executeCommand(select);
    EXPECT_EQ(controlled(day), Nodes{plant}) << "an object reference";
    ASSERT_NE(plant->shiftCtrl(), nullptr);
    EXPECT_EQ(plant->shiftCtrl()->kind(), PathVar::kindLink);
    // With no answer the next question changes nothing and only shows what the user would be
    // offered: the object reference again with its "*".
    windows.shiftCalendarAnswer.reset();
    plant->executeCommand(select);
    EXPECT_EQ(windows.shiftCalendarQuestions.back().second.path,
              u"*" + std::u16string(dayPath.begin(), dayPath.end()));

    // An empty field removes the reference entirely, and the next question then offers an empty
    // path.
    windows.shiftCalendarAnswer = ShiftCalendarChoice{u"", true};
    plant->executeCommand(select);
    EXPECT_EQ(plant->shiftCtrl(), nullptr) << "no text, no calendar";
    EXPECT_TRUE(controlled(day).empty());
    windows.shiftCalendarAnswer.reset();
    plant->executeCommand(select);
    EXPECT_EQ(windows.shiftCalendarQuestions.back().second.path, u"");

    // A derived frame told to inherit shares its origin's reference again.
    name(*plant, "Day");
    Network* derived = copy(plant, NwObj::modeDerive, root, "Derived");
    name(*derived, "Night");
    // The text still says "Night", but with false the frame inherits, so the text is disregarded
    // and the plant's "Day" holds.
    windows.shiftCalendarAnswer = ShiftCalendarChoice{u"Night", false};
    derived->executeCommand(select);
    EXPECT_EQ(windows.shiftCalendarQuestions.back().first, derived);
    EXPECT_EQ(windows.shiftCalendarQuestions.back().second.path, u"Night");
    EXPECT_TRUE(windows.shiftCalendarQuestions.back().second.own);
    EXPECT_FALSE(derived->owns(Network::ownShiftCtrl));
    EXPECT_EQ(derived->shiftCtrl(), plant->shiftCtrl());
    // The inherited path is read in the derived frame, so its own counterpart of "Day" takes
    // control.
    EXPECT_EQ(controlled(derivedIn(derived, day)), Nodes{derived});
}

TEST_F(FrameShiftCalendarTest, ADerivedFrameGoingBackToItsOriginsPathChangesCalendars) {
    NwShift* day = calendar(plant, "Day");
    calendar(plant, "Night");
    name(*plant, "Day");
    Network* derived = copy(plant, NwObj::modeDerive, root, "Derived");
    // "Night" was inserted last, so the last child is that calendar, and its counterpart is
    // fetched from the derived frame.
    NwObj* derivedNight = derivedIn(derived, plant->childAt(plant->childCount() - 1));
    name(*derived, "Night");
    EXPECT_EQ(controlled(derivedNight), Nodes{derived});

    // False asks for inheriting, so the null is not taken as having no calendar: the frame leaves
    // "Night" and goes over to its own "Day".
    derived->setShiftControl(nullptr, false);
    EXPECT_TRUE(controlled(derivedNight).empty());
    EXPECT_EQ(read(*derived, "ShiftcalendarObject")->result().getObjectIfObject(),
              derivedIn(derived, day));
    EXPECT_FALSE(derived->owns(Network::ownShiftCtrl));
    EXPECT_EQ(derived->shiftCtrl(), plant->shiftCtrl()) << "shared, not copied";

    // A frame without origin always holds its own path.
    plant->setShiftControl(nullptr, false);
    // The same call on a frame without origin does take the calendar away, but the empty reference
    // stays its own.
    EXPECT_TRUE(plant->owns(Network::ownShiftCtrl));
    EXPECT_FALSE(plant->isNetworkFlagSet(30));
}

} // namespace

namespace {

// A 3D view in which the frame has an object, noting the flows it is told to remove.
class FlowRemoving3dDouble : public Vantrix3dAPI {
public:
    // No object is known until the test sets frame, so both situations can be played with one
    // double.
    bool has3DObject(NwObj* object) override { return object == frame; }
    void removeFlows(NwObj* object, std::int32_t layer) override {
        removed.emplace_back(object, layer);
    }
    NwObj* frame = nullptr;
    std::vector<std::pair<NwObj*, std::int32_t>> removed;
};

} // namespace

// Erases the same layer twice, first without and then with a 3D object. The drawn line goes either
// way, but the 3D view is told only the second time.
TEST_F(NetworkMembersTest, ErasingSankeyFlowsRemovesTheLayersFlowsIn3DAndTheLayer) {
    FlowRemoving3dDouble engine;
    Vantrix3dAPI::install(&engine);
    NwObjRequest line("drawLine");
    for (std::int32_t value : {6, 0, 0, 10, 10, 0xFF, 2})
        line.integer(value);
    EXPECT_TRUE(line.call(*plant));
    EXPECT_TRUE(NwObjRequest("eraseSankeyFlows").integer(6).call(*plant));
    EXPECT_TRUE(engine.removed.empty()) << "the frame has no 3D object";
    // From here on the plant counts as having a 3D object.
    engine.frame = plant;
    // The layer is already empty in 2D by now, and the 3D view has to be told nevertheless.
    EXPECT_TRUE(NwObjRequest("eraseSankeyFlows").integer(6).call(*plant));
    Vantrix3dAPI::install(nullptr);
    EXPECT_EQ(engine.removed, (std::vector<std::pair<NwObj*, std::int32_t>>{{plant, 6}}));
    EXPECT_EQ(plant->graphics(), nullptr);
}

// Material flows drawn by a method

namespace {

// A 3D view that notes every flow it is told to draw.
class FlowRecording3dDouble : public Vantrix3dAPI {
public:
    // The fields stand in the order of the parameters of addFlowGraphic, so a call can be stored
    // as a plain list, and the generated comparison covers them all.
    struct Flow {
        NwObj* from;
        bool fromLane;
        double fromPosition;
        NwObj* to;
        bool toLane;
        double toPosition;
        double width;
        std::int32_t layer;
        std::uint32_t colour;
        double height;
        bool operator==(const Flow&) const = default;
    };
    bool addFlowGraphic(NwObj* from, bool fromLane, double fromPosition, NwObj* to, bool toLane,
                        double toPosition, double width, std::int32_t layer, std::uint32_t colour,
                        double height) override {
        flows.push_back(
            {from, fromLane, fromPosition, to, toLane, toPosition, width, layer, colour, height});
        return true;
    }
    std::vector<Flow> flows;
};

// Holds what is seen of a line in 2D, so that whole drawings can be compared at once.
struct DrawnLine {
    GraphicRect ends;
    std::int32_t width;
    std::int32_t layer;
    std::uint32_t colour;
    bool operator==(const DrawnLine&) const = default;
};

// Gives the lines in drawing order, and an empty list when the frame has no graphics. An element
// of another kind is reported but still listed, so the lengths stay comparable.
std::vector<DrawnLine> drawnLines(const Network& frame) {
    std::vector<DrawnLine> lines;
    if (const NwGraphicBaseContainer* graphics = frame.graphics())
        for (const NwGraphicBase* e = graphics->firstElement(); e; e = e->next()) {
            EXPECT_EQ(e->kind(), NwGraphicBase::kindLine);
            lines.push_back({e->getRect(), e->getWidth(), e->layer(), e->color()});
        }
    return lines;
}

class SankeyFlowTest : public NetworkMembersTest {
protected:
    void SetUp() override {
        NetworkMembersTest::SetUp();
        Vantrix3dAPI::install(&engine);
        second = static_cast<TestNode*>(plant->childAt(1));
        // These positions, (20, 30) and (120, 80), come back as the line ends expected in the
        // tests.
        first->setPosition(20, 30, false, true);
        second->setPosition(120, 80, false, true);
    }
    void TearDown() override {
        // The engine is a member of the fixture, so the global pointer to it has to go before the
        // fixture does, and it goes before the frames are taken down.
        Vantrix3dAPI::install(nullptr);
        NetworkMembersTest::TearDown();
    }
    // Returns the error text only, so an empty string means the flow was drawn.
    std::string draw(const std::string& arguments) {
        return evaluate(".Plant.drawSankeyFlow(" + arguments + ")\n").error;
    }

    FlowRecording3dDouble engine;
    TestNode* second = nullptr;
};

} // namespace

struct BadFlowCall {
    const char* arguments;
    const char* error; // a part of the error text
};

// Takes the set-up of the flow tests and adds the parameter, so the bad calls meet the same two
// nodes.
class SankeyFlowBadCallTest : public SankeyFlowTest,
                              public testing::WithParamInterface<BadFlowCall> {};

// The arguments have to be checked in full before the first drawing, or a late bad one would leave
// a line in 2D or a flow in 3D.
TEST_P(SankeyFlowBadCallTest, ABadArgumentDrawsNothingAndTellsNoOne) {
    const std::string error = draw(GetParam().arguments);
    EXPECT_NE(error.find(GetParam().error), std::string::npos)
        << GetParam().arguments << ": " << error;
    EXPECT_EQ(plant->graphics(), nullptr) << GetParam().arguments;
    EXPECT_TRUE(engine.flows.empty()) << GetParam().arguments;
}

// The order is start, its position, end, its position, flow width, height, line width, colour,
// layer and then the two optional lanes. Nine to eleven arguments are valid, so eight and twelve
// fail with the limit they miss in the text; 3e10 fails as it exceeds a 32-bit integer.
INSTANTIATE_TEST_SUITE_P(
    Members, SankeyFlowBadCallTest,
    testing::Values(
        BadFlowCall{".Plant.First, 0, .Plant.Second, 0, 1, 0, 2, 255, 3, 1.5", "integer"},
        BadFlowCall{".Plant.First, 0, .Plant.Second, 0, 1, 0, 2, 255, 3, 2, \"B\"", "integer"},
        BadFlowCall{".Plant.First, 0, .Plant.Second, 0, \"wide\", 0, 2, 255, 3", "real"},
        BadFlowCall{".Plant.First, 0, .Plant.Second, 0, 1, true, 2, 255, 3", "real"},
        BadFlowCall{".Plant.First, 0, .Plant.Second, 0, 1, 0, 3e10, 255, 3", "integer"},
        BadFlowCall{".Plant.First, 0, .Plant.Second, 0, 1, 0, 2, \"red\", 3", "integer"},
        BadFlowCall{".Plant.First, 0, .Plant.Second, 0, 1, 0, 2, 255", "9"},
        BadFlowCall{".Plant.First, 0, .Plant.Second, 0, 1, 0, 2, 255, 3, 1, 1, 1", "11"}));

TEST_F(SankeyFlowTest, AFlowOverAConnectorDrawsTheConnectorsPathEitherWayRound) {
    NwArc* arc = connect(plant, first, second, "Arc");
    // One corner at (120, 30) makes the path two lines: across from (20, 30) and then down to
    // (120, 80).
    arc->setCornerPoints({{120, 30}});
    // The flow runs against the connector, yet the lines are expected in the connector's own
    // direction.
    ASSERT_EQ(draw(".Plant.Second, 1, .Plant.First, 2.5, 0.5, 3, 4, 255, 7"), "");
    const std::vector<DrawnLine> path = {{{20, 30, 120, 30}, 4, 7, 255},
                                         {{120, 30, 120, 80}, 4, 7, 255}};
    EXPECT_EQ(drawnLines(*plant), path) << "found among the predecessor connectors";
    // The second flow adds the same two lines once more; earlier ones are not replaced.
    ASSERT_EQ(draw(".Plant.First, 0, .Plant.Second, 0, 0.5, 3, 4, 255, 7"), "");
    const std::vector<DrawnLine> twice = {path[0], path[1], path[0], path[1]};
    EXPECT_EQ(drawnLines(*plant), twice) << "found among the successor connectors";
    ASSERT_EQ(engine.flows.size(), 2u);
    // The 3D view gets the flow as it was called, from "Second" at 1 to "First" at 2.5, with no
    // word of the connector.
    EXPECT_EQ(engine.flows[0],
              (FlowRecording3dDouble::Flow{second, false, 1, first, false, 2.5, 0.5, 7, 255u, 3}));
}

// Without a connector there is no path to follow. The values also differ from one another, so a
// mix-up of width 1.5, height 2 and line width 3 would show.
TEST_F(SankeyFlowTest, AFlowBetweenUnconnectedNodesIsOneLineFromExitToEntrance) {
    ASSERT_EQ(draw(".Plant.First, 0, .Plant.Second, 0, 1.5, 2, 3, 65280, 5.9, 2, 1"), "");
    EXPECT_EQ(drawnLines(*plant), (std::vector<DrawnLine>{{{20, 30, 120, 80}, 3, 5, 65280u}}))
        << "a real layer is truncated";
    ASSERT_EQ(engine.flows.size(), 1u);
    EXPECT_EQ(engine.flows[0],
              (FlowRecording3dDouble::Flow{first, true, 0, second, false, 0, 1.5, 5, 65280u, 2}))
        << "lane 2 is the second lane, any other the first";
}

// The same conveyor is start and end, so the flow covers the stretch between the two positions on
// its own curve.
TEST_F(SankeyFlowTest, AFlowOnAConveyorFollowsItsOwnCurveAndStaysIn2D) {
    auto* conveyor = new Line(nullptr, NwObj::modeNewClass);
    conveyor->setName("Conveyor", 4);
    ASSERT_TRUE(plant->insertChild(conveyor, false));
    conveyor->setPosition(100, 100, false, true);
    conveyor->setCurveActive(true);
    // A straight piece of length 1 is followed by another at a right angle to it.
    conveyor->setSegments(PolycurveData({{}, {0, 0, 1, 0}, {std::numbers::pi / 2, 0, 1, 0}}));
    ASSERT_EQ(draw(".Plant.Conveyor, 0.5, .Plant.Conveyor, 1.5, 1, 0, 2, 255, 4"), "");
    // From 0.5 to 1 the line covers 10 across, then 10 down for 1 to 1.5, so a length of 1 is
    // drawn as 20. The corner at (120, 100) splits it into two lines.
    EXPECT_EQ(drawnLines(*plant), (std::vector<DrawnLine>{{{110, 100, 120, 100}, 2, 4, 255u},
                                                          {{120, 100, 120, 110}, 2, 4, 255u}}));
    EXPECT_TRUE(engine.flows.empty()) << "the conveyor's 3D object shows its own path";
}

// The start is an interface inside the cell, but the flow is drawn in the plant, so the line has
// to begin where the interface shows on the cell's picture.
TEST_F(SankeyFlowTest, AFlowLeavingASubFrameByItsInterfaceStartsOnTheSubFramesBorder) {
    Network* cell = frame(plant, "Cell");
    cell->setPosition(200, 100, false, true);
    auto* exit = new Interface(nullptr, NwObj::modeDerive);
    exit->setName("Exit", 4);
    ASSERT_TRUE(cell->insertChild(exit, false));
    exit->setSide(2);
    exit->setDist(50);
    ASSERT_EQ(draw(".Plant.Cell.Exit, 0, .Plant.Second, 0, 1, 0, 2, 255, 4"), "");
    EXPECT_EQ(cell->graphics(), nullptr) << "the line lies in the parent frame";
    const std::optional<NwObj::Rect> icon = cell->getIconRect(false);
    ASSERT_TRUE(icon);
    const NwObj::Pair anchor = cell->interfaceAnchor(*exit);
    // The anchor counts from the corner of the icon, so the icon's left and top are added to get a
    // point in the plant.
    EXPECT_EQ(drawnLines(*plant),
              (std::vector<DrawnLine>{
                  {{icon->left + anchor.first, icon->top + anchor.second, 120, 80}, 2, 4, 255u}}));
    ASSERT_EQ(engine.flows.size(), 1u);
    // In 3D the flow still starts at the interface itself and not at the cell.
    EXPECT_EQ(engine.flows[0].from, exit);
}

// The node is bound to a 3D picture as well and serves as the counter-check: the new colour may
// rebuild only the picture of the data object.
TEST_F(NetworkMembersTest, ANewBackgroundColourRebuildsThe3DPicturesOfTheFramesDataObjects) {
    auto* data = new NwData(nullptr, NwObj::modeDerive);
    data->setName("Count", 4);
    ASSERT_TRUE(plant->insertChild(data, false));
    AutoGraphicRecorder engine;
    GraphObject* shown = engine.bind(*data);
    engine.bind(*first);
    EXPECT_TRUE(NwObjRequest("BackgroundColor").integer(0x00FF00).assign(*plant));
    EXPECT_EQ(engine.rebuilds, (std::vector<AutoGraphicRecorder::Rebuild>{{shown, true, false}}))
        << "the data object alone, at once outside a run";
}
