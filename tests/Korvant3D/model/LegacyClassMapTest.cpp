/*
 * Scans the text of old models for marks that tell the class of an object, and checks both the
 * classes found and their use by the reader. A scan stores its findings in one shared map under
 * the object's ordinal, counted from 1 in the order in which the objects open, nested ones
 * included. Reading the model afterwards takes the entries out by the same count, so the scan has
 * to come first. Each new scan replaces the findings of the one before, and the fixture clears the
 * map after each test.
 */
#include "Korvant3D/model/LegacyClassMap.h"

#include "Korvant3D/model/GraphObject.h"
#include "Korvant3D/model/Network3D.h"
#include "Korvant3D/model/StationaryObject.h"
#include "tests/Korvant3D/model/RootBlockText.h"
#include "tests/support/KeywordTextFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr TextVersion common1300{1, 3, 0, 0};
constexpr TextVersion common1304{1, 3, 0, 4};

// Four objects of an old text: a frame marked by its soft class (with a box inside), a frame
// derived from it, an extrusion marked by its path, an object derived from the box. The frame's
// marks stand inside an observer too, where they count for nothing.
const char* const oldText = "Tolvane 3D-ZireVoRizuvadur\r\n"
                            "Version: 1.3.0.0 Common: 1.3.0.0\r\n"
                            "Attribute_Name \"Root\" 1\r\n"
                            "Object {\r\n"
                            "  Attribute_Name \"Line\" 1\r\n"
                            "  Attribute_String {\r\n"
                            "    Name \"_SoftClass\"\r\n"
                            "    Value \"TolvaneClass\" \"Frame\"\r\n"
                            "  }\r\n"
                            "  Derivates {\r\n"
                            "  }\r\n"
                            "  Object {\r\n"
                            "    Attribute_Name \"Box\" 1\r\n"
                            "    Attribute_Bool {\r\n"
                            "      Observer {\r\n"
                            "        Name \"_SoftClass\"\r\n"
                            "      }\r\n"
                            "      Value \"TolvaneClass\" \"Frame\"\r\n"
                            "    }\r\n"
                            "  }\r\n"
                            "}\r\n"
                            "Object {\r\n"
                            "  Attribute_Name \"Line2\" 1\r\n"
                            "  Attribute_String {\r\n"
                            "    Name \"Origin\"\r\n"
                            "    Value \".Line:1\"\r\n"
                            "  }\r\n"
                            "}\r\n"
                            "Object {\r\n"
                            "  Attribute_Name \"Path\" 1\r\n"
                            "  AttrVectorArray {\r\n"
                            "    Name \"_ExtrusionPath\"\r\n"
                            "  }\r\n"
                            "}\r\n"
                            "Object {\r\n"
                            "  Attribute_Name \"Copy\" 1\r\n"
                            "  Attribute_String {\r\n"
                            "    Name \"Origin\"\r\n"
                            "    Value \".Line.Box\"\r\n"
                            "  }\r\n"
                            "}\r\n"
                            "EndOfModel\r\n";

// Ordinals start at 1. An object without an entry gives a null pointer, which is turned into an
// empty string because a std::string must not be built from null. Looking up a class does not
// remove it, so the map can still be used afterwards.
std::vector<std::string> classesFound(std::size_t count) {
    std::vector<std::string> found;
    for (std::size_t ordinal = 1; ordinal <= count; ++ordinal) {
        const char* name = LegacyClassMap::classOf(static_cast<std::int32_t>(ordinal));
        found.emplace_back(name ? name : "");
    }
    return found;
}

// The map is static and outlives a test, so entries left in it could give a class to objects that
// a later test reads.
class LegacyClasses : public ::testing::Test {
protected:
    void TearDown() override { LegacyClassMap::clear(); }
};

TEST_F(LegacyClasses, ObjectsTakeTheClassesTheirSettingsAndOriginsMark) {
    struct Case {
        TextVersion common;
        std::vector<std::string> expected;
    };
    // The expected classes follow the order of opening: Line, Box, Line2, Path, Copy. Line2 takes
    // the class of Line through its origin \".Line:1\", so the \":1\" does not hinder the match.
    // Copy resolves to Box, which has no class to pass on, because its marks are split between an
    // observer and the setting around it.
    const Case cases[] = {
        {common1300, {"Network", "", "Network", "ExtrusionObject", ""}},
        // From 1.3.0.3 on the extrusion path marks nothing.
        {common1304, {"Network", "", "Network", "", ""}},
        // From 1.3.0.6 on the text names every class: no scan.
        {LegacyClassMap::firstStoredClassVersion, {"", "", "", "", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(versionTextOf(c.common));
        // Nothing is cleared between the cases. The last one expects five empty names, so a scan
        // that finds nothing to do must also drop the entries of the previous case.
        LegacyClassMap::prescanLegacyClasses(oldText, c.common, false);
        EXPECT_EQ(classesFound(5), c.expected);
    }
}

// C comes from B and B from A, but A, the one that is marked, stands last. The class can therefore
// be passed on only once the objects after C are known, and over more than one step. Own has an
// origin that leads nowhere and keeps the class of its extrusion path. Self names itself as
// origin, which has to end without a class instead of running in a circle.
TEST_F(LegacyClasses, AnOriginChainPassesItsClassOnAndAnObjectKeepsItsOwnWithoutOne) {
    const char* chain = "Object {\n"
                        "Attribute_Name \"C\" 1\n"
                        "Attribute_String {\nName \"Origin\"\nValue \".B\"\n}\n"
                        "}\n"
                        "Object {\n"
                        "Attribute_Name \"B\" 1\n"
                        "Attribute_String {\nName \"Origin\"\nValue \".A\"\n}\n"
                        "}\n"
                        "Object {\n"
                        "Attribute_Name \"A\" 1\n"
                        "Attribute_String {\nName \"_SoftClass\"\nValue \"TolvaneClass\" "
                        "\"Frame\"\n}\n"
                        "}\n"
                        "Object {\n"
                        "Attribute_Name \"Own\" 1\n"
                        "AttrVectorArray {\nName \"_ExtrusionPath\"\n}\n"
                        "Attribute_String {\nName \"Origin\"\nValue \".Nowhere\"\n}\n"
                        "}\n"
                        "Object {\n"
                        "Attribute_Name \"Self\" 1\n"
                        "Attribute_String {\nName \"Origin\"\nValue \".Self\"\n}\n"
                        "}\n";
    // This text ends its lines with a bare line feed, the one above with carriage return and line
    // feed; the scan reads both.
    LegacyClassMap::prescanLegacyClasses(chain, common1300, false);
    EXPECT_EQ(classesFound(5),
              (std::vector<std::string>{"Network", "Network", "Network", "ExtrusionObject", ""}));
}

TEST_F(LegacyClasses, AnObjectFilesOriginsLieBelowItsFirstObject) {
    // Origins written relative to the file's first object, or below it already.
    const char* objectFile = "Object {\n"
                             "Attribute_Name \"Lib\" 1\n"
                             "Object {\n"
                             "Attribute_Name \"Proto\" 1\n"
                             "Attribute_String {\nName \"_SoftClass\"\nValue \"TolvaneClass\" "
                             "\"Frame\"\n}\n"
                             "}\n"
                             "Object {\n"
                             "Attribute_Name \"First\" 1\n"
                             "Attribute_String {\nName \"Origin\"\nValue \"Proto\"\n}\n"
                             "}\n"
                             "Object {\n"
                             "Attribute_Name \"Second\" 1\n"
                             "Attribute_String {\nName \"Origin\"\nValue \"Lib.Proto\"\n}\n"
                             "}\n"
                             "Object {\n"
                             "Attribute_Name \"Third\" 1\n"
                             "Attribute_String {\nName \"Origin\"\nValue \".Lib.Proto:2\"\n}\n"
                             "}\n"
                             "}\n";
    // The ordinals are Lib 1, Proto 2, First 3, Second 4 and Third 5. With the last argument true,
    // \"Proto\" is looked up below Lib, while \"Lib.Proto\" and \".Lib.Proto:2\" lead to the same
    // object, so all three take its class.
    LegacyClassMap::prescanLegacyClasses(objectFile, common1300, true);
    EXPECT_EQ(classesFound(5),
              (std::vector<std::string>{"", "Network", "Network", "Network", "Network"}));
    // Read as a model's text, only the path as written counts.
    LegacyClassMap::prescanLegacyClasses(objectFile, common1300, false);
    // Now \"Proto\" and \"Lib.Proto\" match no object and only Third, whose origin is the full
    // path with its leading dot, still finds Proto.
    EXPECT_EQ(classesFound(5), (std::vector<std::string>{"", "Network", "", "", "Network"}));
}

TEST_F(LegacyClasses, AShortOrBrokenTextEndsTheScanWithoutHarm) {
    const std::string whole = oldText;
    // Steps of seven characters cut the text inside keywords, quoted values and open blocks. What
    // these scans find is not compared; the point is that each of them returns.
    for (std::size_t length = 0; length < whole.size(); length += 7)
        LegacyClassMap::prescanLegacyClasses(whole.substr(0, length), common1300, false);
    // Closes blocks that were not opened, then opens an object inside a setting.
    LegacyClassMap::prescanLegacyClasses("}\n}\nObject {\nAttribute_String {\nObject {\n"
                                         "Attribute_Name \"X\" 1\n}}}}\n",
                                         common1300, false);
    LegacyClassMap::prescanLegacyClasses("", common1300, false);
    // The size belongs to the last scan, that of the empty text, which leaves no entries behind.
    EXPECT_EQ(LegacyClassMap::size(), 0u);
}

// Both children are written as stationary objects, and the text scanned below is a different one.
// The ordinal alone connects the two: entry 2 meets the second object read, Box, and makes it a
// Network3D, while Line has no entry and keeps the class it was written with. The root is not
// counted, or the entry would have gone to Line.
TEST_F(LegacyClasses, TheReaderMakesEachObjectOfTheClassFoundForItsPlace) {
    auto* top = GraphObject::createGraphObject(nullptr, nullptr, 4);
    for (const char* name : {"Line", "Box"}) {
        GraphObject* child = GraphObject::create<StationaryObject>(top, nullptr, 4);
        child->setName(name);
    }
    currentRoot = top;
    KeywordTextFile file;
    const std::string written = writeRootBlock(file, *top);
    file.writeText(KeywordTextFile::header("18.0.0") + written);

    // The second object of the text was found to be a frame.
    LegacyClassMap::prescanLegacyClasses("Object {\n}\nObject {\nAttribute_String {\n"
                                         "Name \"_SoftClass\"\nValue \"TolvaneClass\" "
                                         "\"Frame\"\n}\n}\n",
                                         common1300, false);
    // Makes sure the entry exists before reading, so that a wrong class further down points to the
    // reader and not to the scan.
    ASSERT_STREQ(LegacyClassMap::classOf(2), "Network");
    GraphObject* read = readRootBlock(file);
    GraphObject* line = read->firstChild();
    ASSERT_NE(line, nullptr);
    GraphObject* box = line->nextSibling();
    ASSERT_NE(box, nullptr);
    EXPECT_STREQ(line->getName(), "Line");
    EXPECT_STREQ(box->getName(), "Box");
    EXPECT_TRUE(line->isMemberOf(StationaryObject::myClass));
    EXPECT_TRUE(box->isMemberOf(Network3D::myClass));
    EXPECT_EQ(LegacyClassMap::size(), 0u) << "each entry is taken by its object";
    read->deleteObject();
    top->deleteObject();
    // The pointer still names `top`, which has just been deleted, so it must not stay set for
    // later tests.
    currentRoot = nullptr;
}

} // namespace
