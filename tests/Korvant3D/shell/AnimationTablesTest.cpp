// Animation paths as the method language's tables: each form into its table and back, the shapes
// a table is taken in, a list of animations as a table of tables, and the refusals of tables the
// lists cannot take.
#include "Korvant3D/model/AnimationTableForm.h"
#include "Korvant3D/model/AttrIndexedAnimations.h"
#include "Korvant3D/pages/AnimationPathRow.h"
#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/script/TransientObject.h"
#include "tests/Korvant3D/shell/AnimationModelFixture.h"

#include <memory>
#include <string>
#include <vector>

namespace {

using Facade = Vantrix3dAPI;

// The deleter behind OwnedTable: a table is given back through releaseFrom instead of delete.
// unique_ptr does not call it for a null pointer, so a handle emptied by release() frees nothing.
struct ReleaseTable {
    void operator()(Table* table) const { table->releaseFrom(nullptr); }
};
using OwnedTable = std::unique_ptr<Table, ReleaseTable>;

OwnedTable newTable() {
    return OwnedTable(VantrixAPI::createTable(0, "Path", nullptr));
}

// Every cell from the index lines on, a row a line, cells apart by "|"; a table in a cell shows
// its name and, on the lines after, its own cells.
std::string tableText(Table& table) {
    // Row 0 and column 0 are the index line and the index column, and both loops include their
    // upper bound. A table whose column 0 is void therefore prints lines that begin with "|".
    std::string text;
    for (int row = 0; row <= table.lastUsedRow(); ++row) {
        // Inner tables are collected while the row is printed and written out after its newline,
        // so the row stays on one line however many tables it holds.
        std::vector<Table*> nested;
        for (int column = 0; column <= table.columnCount(); ++column) {
            TransientObject cell;
            table.getCell(column, row, cell);
            // The buffer starts empty, so a void cell adds nothing but its "|". A row ending in
            // "-1||" thus has a void last cell after the -1.
            char printed[200] = "";
            if (cell.getKind() != TransientObject::kindVoid)
                cell.printOn(printed, sizeof printed);
            text += std::string(printed) + "|";
            if (Table* inner =
                    cell.getKind() == TransientObject::kindListVar ? cell.getTable() : nullptr)
                nested.push_back(inner);
        }
        text += "\n";
        for (Table* inner : nested)
            text += std::string(inner->name() ? inner->name() : "") + ":\n" + tableText(*inner);
    }
    return text;
}

class AnimationTables : public AnimationModelTest {
protected:
    // The attribute is fetched anew on each call. The tests change it directly as well as through
    // the facade, and both ways reach the list of hall3D.
    AttrIndexedAnimations& cameraPaths() {
        return *hall3D->getAnimationsAttribute(AnimationPathRow::cameraPaths);
    }
    // A camera animation of the records.
    void camera(const char* name, const PolylinePoints& points) {
        // A failed ASSERT leaves just this helper, not the test that called it. The animation has
        // to exist before its points are set, because the index is looked up by name.
        ASSERT_TRUE(facade->createAnimation(hall3D, Facade::cameraAnimations, 0, name));
        cameraPaths().setAnimationPoints(cameraPaths().animationIndex(name), points);
    }
    // The name must be in the list, as the lookup is dereferenced unchecked. The result is a
    // reference, so tests that compare across a write copy it first.
    const PolylinePoints& pointsOf(const char* name) {
        return cameraPaths().getAnimation(name)->points;
    }
    // The animation into a table, that table into a second animation, and the second into a
    // table again: both animations' records and both tables' texts.
    struct RoundTrip {
        // "before" holds the records of "There" and "after" those of "Back". The records are
        // compared within a tolerance, the two texts exactly.
        PolylinePoints before;
        PolylinePoints after;
        std::string firstText;
        std::string secondText;
    };
    RoundTrip roundTrip(const PolylinePoints& points) {
        // "There" is the source. "Back" is not created beforehand, so its records and its form can
        // come from nothing but the first table.
        camera("There", points);
        OwnedTable first = newTable();
        facade->readAnimation(hall3D, Facade::cameraAnimations, "There", first.get());
        TransientObject result;
        facade->writeAnimation(hall3D, Facade::cameraAnimations, "Back", first.get(), &result);
        // EXPECT is used because ASSERT needs a function returning void. The error text is asked
        // for only when the result is an error.
        EXPECT_NE(result.getKind(), TransientObject::kindError)
            << (result.getKind() == TransientObject::kindError ? result.getErrorText() : "");
        OwnedTable second = newTable();
        facade->readAnimation(hall3D, Facade::cameraAnimations, "Back", second.get());
        const NamedPointList* back = cameraPaths().getAnimation("Back");
        // If "Back" was not written, "after" stays empty, and the size check in the calling test
        // stops it before any record is indexed.
        return {pointsOf("There"), back ? back->points : PolylinePoints{}, tableText(*first),
                tableText(*second)};
    }
};

TEST_F(AnimationTables, LineAnchorsGoThroughTheirTableAndBackUnchanged) {
    // A turn of 90 degrees about z on the way to the second anchor, no time on the first.
    const RoundTrip trip =
        roundTrip({{0, 0, 0, 0, 0, 0, -1, -99.99}, {4, 3, 0, 1.5707963267948966, 0, 0, 1, 5}});
    // This has to be an ASSERT, since the loops below index two records of eight values.
    ASSERT_EQ(trip.after.size(), 2U);
    // The angle goes from radians to degrees and back, 1.5707963 to 90 to 1.5707963, so the values
    // are compared within 1e-9 and not for equality.
    for (std::size_t i = 0; i < 2; ++i)
        for (std::size_t v = 0; v < 8; ++v)
            EXPECT_NEAR(trip.after[i][v], trip.before[i][v], 1e-9) << i << "," << v;
    EXPECT_EQ(trip.firstText, trip.secondText);
    EXPECT_EQ(trip.firstText.substr(0, trip.firstText.find('\n')),
              "|Position X|Position Y|Position Z|Rotation Angle|Rotation Axis X|Rotation Axis "
              "Y|Rotation Axis Z|Segment Time|");
    // The angle in degrees, the missing time a void cell.
    EXPECT_NE(trip.firstText.find("|0|0|0|0|0|0|-1||\n"), std::string::npos) << trip.firstText;
    // Without the conversion the cell would show about 1.57 in place of 90.
    EXPECT_NE(trip.firstText.find("|90|"), std::string::npos) << trip.firstText;
}

TEST_F(AnimationTables, SplineAnchorsKeepTheirPositionsAndAMissingTimeStaysMissing) {
    // Four values make a spline record: x, y, z and the time. The time is missing at both ends, so
    // the -99.99 marker is tried on the first and the last row around a real time of 4.
    const RoundTrip trip = roundTrip({{0, 0, 1, -99.99}, {2, 0, 1, 4}, {2, 2, 1, -99.99}});
    ASSERT_EQ(trip.after.size(), 3U);
    for (std::size_t i = 0; i < 3; ++i)
        for (std::size_t v = 0; v < 4; ++v)
            EXPECT_NEAR(trip.after[i][v], trip.before[i][v], 1e-9) << i << "," << v;
    // Equal texts also show that the missing times were void cells both times and did not turn
    // into a printed number.
    EXPECT_EQ(trip.firstText, trip.secondText);
    EXPECT_EQ(trip.firstText.substr(0, trip.firstText.find('\n')),
              "|Position X|Position Y|Position Z|Segment Time|");
}

TEST_F(AnimationTables, APolycurveGoesThroughTheCoresCurveTable) {
    ASSERT_TRUE(facade->createAnimation(hall3D, Facade::cameraAnimations, 1, "Start"));
    // The start segment, 5 m straight on in 2 s, then a quarter circle of radius 2.
    const RoundTrip trip =
        roundTrip({{0, 0, 0, 0, -99.99}, {0, 0, 5, 0, 2}, {0, 1.5707963267948966, -2, 0, 3}});
    ASSERT_EQ(trip.after.size(), 3U);
    for (std::size_t i = 0; i < 3; ++i)
        for (std::size_t v = 0; v < 5; ++v)
            EXPECT_NEAR(trip.after[i][v], trip.before[i][v], 1e-9) << i << "," << v;
    EXPECT_EQ(trip.firstText, trip.secondText);
    // The form is asked of "Back", so it shows that the table's columns alone were enough to
    // recognise a polycurve.
    EXPECT_EQ(facade->getAnimationDataType(hall3D, Facade::cameraAnimations, "Back"),
              Facade::curveFormat);
}

// In the cases a recognised shape is numbered by its count of columns, and 0 means that no shape
// fits. Real columns may stand where lengths do: both {l, l, l, t} and {r, r, r, t} give 4.
TEST_F(AnimationTables, ATableIsTakenInTheFirstShapeItsColumnsHave) {
    using Types = std::vector<std::uint8_t>;
    const std::uint8_t l = ldtLength, r = ldtReal, t = ldtTime, b = ldtBoolean;
    struct Case {
        Types types;
        int shape;
    };
    // The ten-column case begins with the same seven types as shape 7, yet must give 10, so a
    // fitting beginning is not enough. The last three cases fail by a string in the fourth column,
    // by having no time column, and by a real where the time belongs.
    const Case cases[] = {
        {{l, l, l, t}, 4},
        {{r, r, r, t}, 4},
        {{r, l, r, l, b, l, t}, 7},
        {{l, l, l, r, r, r, r, t}, 8},
        {{r, r, r, r, r, r, r, r, t}, 9},
        {{r, l, r, l, b, l, t, l, l, l}, 10},
        {{r, r, r, r, r, r, r, r, r, r, t}, 11},
        {{r, r, r, r, r, r, r, r, r, r, r, t}, 12},
        {{l, l, l, ldtString, r, r, r, t}, 0},
        {{l, l, l}, 0},
        {{l, l, l, r, r, r, r, r}, 0},
    };
    for (const Case& c : cases) {
        OwnedTable table = newTable();
        // Table columns count from 1 because column 0 is the index, hence the shift from the
        // vector's position.
        for (std::size_t i = 0; i < c.types.size(); ++i)
            VantrixAPI::setTableColumnFormat(table.get(), int(i) + 1, c.types[i], nullptr);
        // One value in the last column gives the table a used row, so the outcome depends on the
        // column types and not on the table being empty.
        VantrixAPI::writeValueToTable(table.get(), int(c.types.size()), 1, 1.0);
        EXPECT_EQ(AttrIndexedAnimations::detectAnimationTableFormat(table.get()), c.shape)
            << c.types.size() << " columns";
    }
}

TEST_F(AnimationTables, TurnsAboutCentresBecomeAPolycurve) {
    // Nine columns: a straight start, then a turn of 90 degrees about a centre 2 m to the side.
    OwnedTable table = newTable();
    for (int column = 1; column <= 8; ++column)
        VantrixAPI::setTableColumnFormat(table.get(), column, ldtReal, nullptr);
    VantrixAPI::setTableColumnFormat(table.get(), 9, ldtTime, nullptr);
    // The second row has the angle 90 in column 5, the offset 2 in column 7 and the time 2 in
    // column 9. The first row moves nowhere and has a time of 1.
    const double rows[][9] = {{0, 0, 0, 0, 0, 0, 0, 0, 1}, {5, 0, 0, 0, 90, 0, 2, 0, 2}};
    for (int row = 1; row <= 2; ++row)
        for (int column = 1; column <= 9; ++column)
            VantrixAPI::writeValueToTable(table.get(), column, row, rows[row - 1][column - 1]);
    ASSERT_TRUE(cameraPaths().setAnimationFromTable("Turn", table.get(), true));
    EXPECT_EQ(facade->getAnimationDataType(hall3D, Facade::cameraAnimations, "Turn"),
              Facade::curveFormat);
    // This checks that records were made at all; their values are not compared.
    EXPECT_FALSE(pointsOf("Turn").empty());
}

// A single string column fits no shape. The same table is refused on both ways in: the attribute
// returns false, the facade reports an error, and the points stay equal to the copy taken before.
TEST_F(AnimationTables, ATableOfNoShapeChangesNothing) {
    camera("Tour", {{0, 0, 0, 0, 0, 0, -1, 3}});
    OwnedTable table = newTable();
    VantrixAPI::setTableColumnFormat(table.get(), 1, ldtString, nullptr);
    VantrixAPI::writeValueToTable(table.get(), 1, 1, "north");
    const PolylinePoints before = pointsOf("Tour");
    EXPECT_FALSE(cameraPaths().setAnimationFromTable("Tour", table.get(), true));
    EXPECT_EQ(pointsOf("Tour"), before);
    TransientObject result;
    facade->writeAnimation(hall3D, Facade::cameraAnimations, "Tour", table.get(), &result);
    // The kind is asserted first so that the text is read from an error and from nothing else.
    ASSERT_EQ(result.getKind(), TransientObject::kindError);
    EXPECT_STREQ(result.getErrorText(), "The passed table does not have the expected format.");
    EXPECT_EQ(pointsOf("Tour"), before);
}

TEST_F(AnimationTables, ANegativeTimeOfASplineTableIsNone) {
    OwnedTable table = newTable();
    const std::uint8_t types[] = {ldtLength, ldtLength, ldtLength, ldtTime};
    for (int column = 1; column <= 4; ++column)
        VantrixAPI::setTableColumnFormat(table.get(), column, types[column - 1], nullptr);
    // The -3 in row 1 must become the marker -99.99 in the record and then a void cell when read
    // back, while row 2 carries an ordinary time.
    const double rows[][4] = {{0, 0, 0, -3}, {1, 0, 0, 2}};
    for (int row = 1; row <= 2; ++row)
        for (int column = 1; column <= 4; ++column)
            VantrixAPI::writeValueToTable(table.get(), column, row, rows[row - 1][column - 1]);
    ASSERT_TRUE(cameraPaths().setAnimationFromTable("Arc", table.get(), false));
    EXPECT_DOUBLE_EQ(pointsOf("Arc")[0][3], -99.99);
    OwnedTable back = newTable();
    cameraPaths().animationToTable("Arc", back.get());
    TransientObject cell;
    // getCell takes the column before the row: column 4 is the time, row 1 the first anchor.
    back->getCell(4, 1, cell);
    EXPECT_EQ(cell.getKind(), TransientObject::kindVoid);
}

TEST_F(AnimationTables, AListIsATableOfTablesNamedByItsAnimations) {
    camera("Tour", {{0, 0, 0, 0, 0, 0, -1, 3}, {1, 0, 0, 0, 0, 0, -1, 4}});
    // An animation without points still gets its eight headed columns, so its table prints as "[8
    // x 0]" with the index line alone.
    camera("Empty", {});
    OwnedTable table = newTable();
    facade->readAnimations(hall3D, Facade::cameraAnimations, table.get());
    // Column 0 holds the animation's name and column 1 its table, whose own name gives columns by
    // rows. The first line is "||" because the outer table has no headings.
    EXPECT_EQ(tableText(*table), "||\n"
                                 "Tour|Table : instantiated|\n"
                                 "[8 x 2]:\n"
                                 "|Position X|Position Y|Position Z|Rotation Angle|Rotation Axis "
                                 "X|Rotation Axis Y|Rotation Axis Z|Segment Time|\n"
                                 "|0|0|0|0|0|0|-1|3.0000|\n"
                                 "|1|0|0|0|0|0|-1|4.0000|\n"
                                 "Empty|Table : instantiated|\n"
                                 "[8 x 0]:\n"
                                 "|Position X|Position Y|Position Z|Rotation Angle|Rotation Axis "
                                 "X|Rotation Axis Y|Rotation Axis Z|Segment Time|\n");
    // An animation table without rows is refused, and the list stays.
    const std::vector<NamedPointList> before = cameraPaths().value();
    TransientObject result;
    facade->writeAnimations(hall3D, Facade::cameraAnimations, table.get(), &result);
    ASSERT_EQ(result.getKind(), TransientObject::kindError);
    EXPECT_STREQ(result.getErrorText(), "The passed table does not have the expected format.");
    EXPECT_EQ(cameraPaths().value(), before);
    // Without it, the table written back gives the same list.
    ASSERT_TRUE(facade->deleteAnimation(hall3D, Facade::cameraAnimations, "Empty"));
    // The same table is filled again and must lose its old "Empty" row; if that row stayed, the
    // write below would be refused as before.
    facade->readAnimations(hall3D, Facade::cameraAnimations, table.get());
    // The result still holds the error of the refused write. It is cleared so that the next check
    // speaks for the new call alone.
    result.setVoid();
    facade->writeAnimations(hall3D, Facade::cameraAnimations, table.get(), &result);
    ASSERT_NE(result.getKind(), TransientObject::kindError) << result.getErrorText();
    ASSERT_EQ(cameraPaths().value().size(), 1U);
    // "Tour" was created first, so it is before[0], and the entry must match as a whole, name and
    // points.
    EXPECT_EQ(cameraPaths().value()[0], before[0]);
}

// Row 1 is good in both cases and the fault lies in row 2, so an unchanged list shows that nothing
// is taken over before all rows have passed.
TEST_F(AnimationTables, AListTableWithABadRowChangesNothing) {
    camera("Tour", {{0, 0, 0, 0, 0, 0, -1, 3}});
    const std::vector<NamedPointList> before = cameraPaths().value();
    struct Case {
        std::vector<std::string> names;
        const char* refusal;
    };
    // "A" and "a" clash, so names are compared without regard to case.
    const Case cases[] = {
        {{"A", "a"}, "The table indices are ambiguous: The index in row 2 was already defined."},
        {{"A", ""}, "The table index in row 2 is empty."},
    };
    for (const Case& c : cases) {
        OwnedTable table = newTable();
        // Reading the list first gives the new table its list form, with names in column 0 and
        // tables in column 1. The loop then overwrites the "Tour" row and adds a second one.
        facade->readAnimations(hall3D, Facade::cameraAnimations, table.get());
        for (std::size_t i = 0; i < c.names.size(); ++i) {
            OwnedTable own = newTable();
            // Both rows get a valid animation table, which leaves the names as the sole reason for
            // a refusal.
            facade->readAnimation(hall3D, Facade::cameraAnimations, "Tour", own.get());
            VantrixAPI::writeValueToTable(table.get(), 0, int(i) + 1, c.names[i].c_str());
            // release() gives up the pointer, so the deleter does not run on a table that now sits
            // in the cell.
            VantrixAPI::writeValueToTable(table.get(), 1, int(i) + 1, own.release());
        }
        TransientObject result;
        facade->writeAnimations(hall3D, Facade::cameraAnimations, table.get(), &result);
        ASSERT_EQ(result.getKind(), TransientObject::kindError) << c.refusal;
        EXPECT_STREQ(result.getErrorText(), c.refusal);
        EXPECT_EQ(cameraPaths().value(), before);
    }
}

TEST_F(AnimationTables, MethodsReadAndWriteAnimationsAsTables) {
    camera("Tour", {{0, 0, 0, 0, 0, 0, -1, 3}, {1, 2, 0, 0, 0, 0, -1, 4}});
    // Script cells are addressed as column, row: t[1, 2] is Position X of the second anchor,
    // changed from 1 to 7, and t[2, 2] is its Position Y, which is returned as 2.
    EXPECT_EQ(run("-> any\nvar t: table\n.Hall._3D.CameraAnimations.Tour.getTable(t)\n"
                  "t[1, 2] := 7\n.Hall._3D.CameraAnimations.Tour.setTable(t)\nreturn t[2, 2]"),
              "2");
    EXPECT_DOUBLE_EQ(pointsOf("Tour")[1][0], 7);
    const PolylinePoints changed = pointsOf("Tour");
    EXPECT_EQ(run("var t: table\n.Hall._3D.CameraAnimations.getTable(t)\n"
                  ".Hall._3D.CameraAnimations.setTable(t)"),
              "");
    // Writing the whole list back replaces it; were the rows appended, the count would be 2.
    EXPECT_EQ(facade->countAnimations(hall3D, Facade::cameraAnimations), 1);
    EXPECT_EQ(pointsOf("Tour"), changed);
}

} // namespace
