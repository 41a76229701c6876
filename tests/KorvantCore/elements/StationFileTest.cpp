/*
 * Sends a station through the object file text and back, once whole and once with a damaged key.
 * The class number that a write yields goes into the read of the same text, so text and number
 * have to stay paired.
 */
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/startup/ReaderRegistries.h"
#include "KorvantCore/startup/SavedObjectTable.h"
#include "tests/KorvantCore/elements/ElementTestSupport.h"
#include "tests/support/KeywordTextFile.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using StationFileTest = StationTest;

TEST_F(StationFileTest, StationHoldingAUnitWritesReadsAndWritesAgainTheSameBlocks) {
    TestNode* node = station("Station");
    Piece* unit = unitAt(node);
    // A pause is set so that the round trip also carries a switch that differs from a plain
    // station.
    carrierOf(node).shiftLink().setPause(true);

    int classNumber = 0;
    const std::string first = write(node, classNumber);
    EXPECT_NE(first.find("sing_carr"), std::string::npos) << first;
    EXPECT_NE(first.find("pe_point"), std::string::npos) << first;
    EXPECT_NE(first.find("shiftManager"), std::string::npos) << first;
    EXPECT_NE(first.find("token"), std::string::npos) << first;

    TestNode* copy = read(first, classNumber);
    PE_Point& place = placeOf(copy);
    ASSERT_NE(place.token(), nullptr);
    // The unit read must be a new object, linked to the copy's place and station and not to the
    // original's.
    EXPECT_NE(place.token(), unit);
    EXPECT_EQ(place.token()->element(), &place);
    EXPECT_EQ(place.token()->location(), copy);
    EXPECT_EQ(carrierOf(copy).unitCount(), 1u) << "the station counts the unit read";
    EXPECT_TRUE(carrierOf(copy).shiftLink().inPause());

    // A unit read from a file writes its icon coordinates, which a new one leaves out; from
    // the first reading on the text stays the same.
    int copyClassNumber = 0;
    const std::string second = write(copy, copyClassNumber);
    TestNode* again = read(second, copyClassNumber);
    int againClassNumber = 0;
    // The second and third texts are compared, not the first, which lacks the icon coordinates.
    EXPECT_EQ(write(again, againClassNumber), second);
    EXPECT_EQ(againClassNumber, copyClassNumber);
}

TEST_F(StationFileTest, ElementBlockWithoutItsPointerIsNotRead) {
    TestNode* node = station("Station");
    int classNumber = 0;
    std::string text = write(node, classNumber);
    const std::size_t ptr = text.find("Ptr");
    ASSERT_NE(ptr, std::string::npos) << text;
    // The replacement is as long as the key, so the rest of the text keeps its position and just
    // this key becomes unknown.
    text.replace(ptr, 3, "Qtr");
    file.write([&](ObjFileWriter& writer) { writer.writeRaw(text.data(), text.size()); });
    auto* copy = new TestNode("Copy");
    models->adopt(copy, false);
    // The unique_ptr owns the carrier read; it is not handed to the copy.
    std::unique_ptr<TolvaneObject> carrier(ReaderRegistries::readCarrier(file.read(), copy));
    // The carrier still has to be read with its element. The refusal shows when the element's own
    // keys are read.
    ASSERT_NE(carrier, nullptr);
    auto& single = static_cast<SingleCarrier&>(*carrier);
    ASSERT_NE(single.getElement(), nullptr);
    EXPECT_EQ(single.getElement()->readElementKeys(file.read()), false);
}

} // namespace
