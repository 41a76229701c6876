// The "Filter" and "Metadata" blocks of the translator configuration: layer lists and the
// active layers computed from them, property pairs, and the keys kept for writing back.
#include "Meshvert/frontend/FilterMetadataBlocks.h"

#include "tests/Meshvert/frontend/VrmlTranslatorConfig.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace meshvert::test {
namespace {

// Runs short Filter and Metadata blocks through a complete configuration read and checks what is
// kept and what is printed. readInto puts the blocks into a temporary file, reads it into the
// caller's configuration and returns the result with both captured streams. Reading only stores
// the layer entries. The active layers come from initCADLayers, which applies the entries in file
// order and has to run before getActiveLayerList gives a list. The Metadata tests look at the
// parallel lists of names and values.
struct Read {
    std::string out;
    std::string err;
    int result = 0;
};

Read readInto(VrmlTranslatorConfig& config, const std::string& blocks) {
    TempFolder folder;
    // The version line is added here, so a test writes only its blocks.
    TempFolder::write(folder / "t.config",
                      "version \"TavrelTranslator\" 1.0.0 \"TavrelTranslator\"\n" + blocks);
    Read read;
    // GoogleTest allows one capture of a stream at a time. Both captures end before the return, so
    // a caller can start its own afterwards.
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    read.result = config.readConfig((folder / "t.config").c_str());
    read.err = testing::internal::GetCapturedStderr();
    read.out = testing::internal::GetCapturedStdout();
    return read;
}

std::vector<std::int32_t> active(const FilterMetadataBlocks& blocks) {
    // Copies one entry per layer. initCADLayers must have run, because the pointer is null before
    // that.
    return std::vector<std::int32_t>(blocks.getActiveLayerList(),
                                     blocks.getActiveLayerList() + blocks.numLayers());
}

using Layers = std::vector<std::int32_t>;

struct LayerCase {
    const char* name;
    const char* entries;
    // The layer numbers that the word CAD in an entry stands for.
    Layers cadLayers;
    // One slot for each of the five layers: the computed numbers come first and zeros fill the
    // rest.
    Layers expected;
    const char* messages;
};

// Entries work on the result of those before them: "1,3-4" gives 1, 3, 4, switching 3 off leaves
// 1, 4, and a later ALL brings back all five. A range stops at the last layer, however large its
// end. A word that is not a number is read as 0 and still takes a slot, so "x,2" gives 0, 2.
const LayerCase layerCases[] = {
    {"ListAndRange", "layerON = \"1,3-4\"", {}, {1, 3, 4, 0, 0}, ""},
    {"OffRemovesFromTheList", "layerON = \"1,3-4\" layerOFF = \"3\"", {}, {1, 4, 0, 0, 0}, ""},
    {"AllAfterOff",
     "layerON = \"1,3-4\" layerOFF = \"3\" layerON = \"ALL\"",
     {},
     {1, 2, 3, 4, 5},
     ""},
    {"ReversedRange", "layerON = \"5-2\"", {}, {0, 0, 0, 0, 0}, "Invalid range\n"},
    {"CadLayersFirst", "layerON = \"CAD,5\"", {2, 4}, {2, 4, 5, 0, 0}, ""},
    {"CadLayersOff", "layerON = \"ALL\" layerOFF = \"CAD,1\"", {2, 4}, {3, 5, 0, 0, 0}, ""},
    {"AllOff", "layerON = \"1-3\" layerOFF = \"ALL\"", {}, {0, 0, 0, 0, 0}, ""},
    {"NoMoreThanTheLayers", "layerON = \"1-2000000000\"", {}, {1, 2, 3, 4, 5}, ""},
    {"WordsAreZero", "layerON = \"x,2\"", {}, {0, 2, 0, 0, 0}, ""},
};

class ActiveLayers : public testing::TestWithParam<LayerCase> {};

TEST_P(ActiveLayers, FromTheLayerEntriesInOrder) {
    const LayerCase& c = GetParam();
    VrmlTranslatorConfig config;
    EXPECT_EQ(readInto(config, std::string("Filter { ") + c.entries + " }\n").result, 0);
    FilterMetadataBlocks& blocks = config.filterAndMetadata();
    // Started only after the read, so the text compared is what initCADLayers prints.
    testing::internal::CaptureStdout();
    EXPECT_EQ(blocks.initCADLayers(5, c.cadLayers.data(), static_cast<int>(c.cadLayers.size())), 1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), c.messages);
    EXPECT_EQ(active(blocks), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Layers, ActiveLayers, testing::ValuesIn(layerCases),
                         [](const testing::TestParamInfo<LayerCase>& info) {
                             // GoogleTest accepts only letters, digits and underscores here, and
                             // each name may occur once, so the names in the table must keep to
                             // that.
                             return std::string(info.param.name);
                         });

TEST(FilterBlock, ActiveLayersOnlyAfterTheyAreComputed) {
    // No file is read and no layer count is given, so there is no list yet: the result is null,
    // with a message.
    FilterMetadataBlocks blocks;
    testing::internal::CaptureStderr();
    EXPECT_EQ(blocks.getActiveLayerList(), nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "\n\tERROR: The method xlatorCADconfig::initCADLayers() must"
              "\n\t       be called before calling getActiveLayerList\n");
}

TEST(FilterBlock, KeysKeptAndGeometryTypeReported) {
    VrmlTranslatorConfig config;
    // The layerON at the end has no value. It leaves no layer entry, and the read still returns 0.
    const Read read = readInto(config, "Filter { MetadataKey = \"Material:x\" GeometryType = \"b\" "
                                       "FilenameSanitizeSet = \"#*\" FilenameSanitizeSetAdd = "
                                       "\"*?\" FilenameSanitizeSetDelete = \"#\" layerON }\n");
    EXPECT_EQ(read.result, 0);
    EXPECT_EQ(read.err, "Filter.GeometryType not implemented yet.  Ignoring...\n");
    const FilterMetadataBlocks& blocks = config.filterAndMetadata();
    ASSERT_EQ(blocks.metadataKeys().size(), 1u);
    EXPECT_STREQ(blocks.metadataKeys()[0].c_str(), "Material:x");
    // The three sets are kept as they were written and not combined: "#" stays in the first
    // although the delete set names it.
    EXPECT_STREQ(blocks.filenameSanitizeSet().c_str(), "#*");
    EXPECT_STREQ(blocks.filenameSanitizeSetAdd().c_str(), "*?");
    EXPECT_STREQ(blocks.filenameSanitizeSetDelete().c_str(), "#");
    EXPECT_TRUE(blocks.layerEntries().empty());
}

TEST(MetadataBlock, PairsForPartsAssembliesAndBoth) {
    VrmlTranslatorConfig config;
    // The same key is given twice for a pair, first the name and then the value. AddToAllNodes
    // does this in both lists.
    const Read read = readInto(config, "Metadata { AddToParts = Material AddToParts = Steel "
                                       "AddToAssemblies = Owner AddToAssemblies = Plant "
                                       "AddToAllNodes = Site AddToAllNodes = North "
                                       "AddToParts = Pending }\n");
    EXPECT_EQ(read.out, "");
    const auto& parts = config.filterAndMetadata().partProperties();
    const auto& assemblies = config.filterAndMetadata().assemblyProperties();
    // "Pending" came as a name with no value after it, so there is one name more than there are
    // values.
    ASSERT_EQ(parts.names.size(), 3u);
    ASSERT_EQ(parts.values.size(), 2u);
    EXPECT_STREQ(parts.names[0].c_str(), "Material");
    EXPECT_STREQ(parts.values[0].c_str(), "Steel");
    EXPECT_STREQ(parts.names[1].c_str(), "Site");
    EXPECT_STREQ(parts.values[1].c_str(), "North");
    EXPECT_STREQ(parts.names[2].c_str(), "Pending");
    ASSERT_EQ(assemblies.names.size(), 2u);
    EXPECT_STREQ(assemblies.values[0].c_str(), "Plant");
    EXPECT_STREQ(assemblies.values[1].c_str(), "North");
}

TEST(MetadataBlock, AllNodesNeedBothListsAtTheSamePoint) {
    VrmlTranslatorConfig config;
    // After "A" the part list waits for a value while the assembly list waits for a name. "B"
    // would be a value in one and a name in the other, so it is refused and both lists stay as
    // they were.
    const Read read = readInto(config, "Metadata { AddToParts = \"A\" AddToAllNodes = \"B\" }\n");
    EXPECT_EQ(read.out, "  Config file error: Metadata:AddToAll\n"
                        "     invalid specification of <Prop, Value> for 'B'.  Ignoring...\n");
    EXPECT_EQ(config.filterAndMetadata().partProperties().names.size(), 1u);
    EXPECT_TRUE(config.filterAndMetadata().assemblyProperties().names.empty());
}

} // namespace
} // namespace meshvert::test
