/*
 * Writes a line's segment list as keyword text, damages that text or takes a prepared one, and
 * checks what reading makes of it. Objects refer to each other by number, so a read needs the line
 * and the unit class registered under the numbers the text uses. Reading then takes three steps in
 * a fixed order: readList builds the segments, relocateList turns numbers into pointers, and
 * SegmentChainCheck compares the element's list with the chains of its units. Segments come from a
 * shared pool, whose size before and after shows whether a dropped one was given back.
 */
#include "KorvantCore/elements/PosSeg.h"
#include "KorvantCore/elements/SegmentChainCheck.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/startup/SavedObjectTable.h"
#include "tests/KorvantCore/units/UnitTestSupport.h"
#include "tests/support/FileText.h"
#include "tests/support/KeywordTextFile.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class PosSegFileTest : public UnitTest {
protected:
    // Leaves `text` holding one segment with its unit, and the line empty again. The numbers are
    // asked for inside the lambda, as they belong to the writer that produced the text.
    void SetUp() override {
        UnitTest::SetUp();
        part = pieceClass("Part");
        unit = unitOf(part);
        PosSeg::init(*unit, 1, nullptr, nullptr, line, 3.5, nullptr, nullptr);
        line.firstSegment()->frontOffset = line.firstSegment()->curFrontOffset = 0.25;
        text = file.write([&](ObjFileWriter& writer) {
            EXPECT_TRUE(PosSeg::writeList(writer, line.firstSegment()));
            elementNumber = writer.objectNumber(&line);
            classNumber = writer.objectNumber(part);
        });
        // The segment goes once it is written, so that a list read later is the line's only one.
        // The unit made here stays, and a unit read from the text is a different object.
        PosSeg::release(line.firstSegment());
    }

    // The list read from the text and relocated, as the element's list, which has its units'
    // chains checked as a line's does.
    PosSeg* read(const std::string& body) {
        file.write([&](ObjFileWriter& writer) { writer.writeRaw(body.data(), body.size()); });
        ObjFileReader::savedObjects().release();
        // The line and the class are not in the text as blocks of their own. Registered under the
        // writer's numbers, they are what the segment's references resolve to.
        ObjFileReader::registerSavedObject(&line, elementNumber);
        ObjFileReader::registerSavedObject(part, classNumber);
        // Starts as true, so that the check below passes only if readList clears it.
        bool failed = true;
        PosSeg* first = PosSeg::readList(file.read(), failed);
        EXPECT_FALSE(failed);
        first = PosSeg::relocateList(first);
        line.setFirstSegment(first);
        SegmentChainCheck::noteList(line);
        SegmentChainCheck::runPending();
        return first;
    }

    TestElement line;
    Piece* part = nullptr;
    Piece* unit = nullptr;
    KeywordTextFile file;
    std::string text;
    int elementNumber = 0;
    int classNumber = 0;
};

TEST_F(PosSegFileTest, SegmentListComesBackWithItsUnit) {
    ASSERT_NE(text.find("PosSeg"), std::string::npos) << text;
    PosSeg* first = read(text);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->nextInElement, nullptr);
    EXPECT_EQ(first->element, &line);
    EXPECT_EQ(first->pos, 3.5);
    EXPECT_EQ(first->frontOffset, 0.25);
    EXPECT_EQ(first->rearOffset, 1);
    ASSERT_NE(first->unit, nullptr);
    MatToken* loaded = first->unit;
    EXPECT_NE(loaded, unit);
    EXPECT_EQ(loaded->firstSegment(), first);
    EXPECT_TRUE(first->isLastOfUnit());

    // The test gives back what was read: first the segment, which refers to the unit, then the
    // unit itself.
    PosSeg::release(first);
    loaded->destroyNow();
}

TEST_F(PosSegFileTest, SegmentWhoseUnitCannotBeFoundIsDroppedWithANote) {
    const std::size_t token = text.find("Token ");
    ASSERT_NE(token, std::string::npos) << text;
    const std::size_t end = text.find(' ', token + 6);
    std::string damaged = text;
    // Skips the six characters of "Token " and replaces the number up to the next blank. Numbers
    // stand in the text in hexadecimal: 7f is 7 * 16 + 15 = 127, the number the note names.
    damaged.replace(token + 6, end - token - 6, "7f");
    const std::size_t pooled = PosSeg::poolSize();

    EXPECT_EQ(read(damaged), nullptr);
    EXPECT_NE(console.output.find("Internal error: Could not find new pointer for 127"),
              std::string::npos)
        << console.output;
    EXPECT_EQ(PosSeg::poolSize(), pooled) << "the segment went back to the pool";
}

// A unit whose first segment is none, or one the file does not hold, does not hold the segment
// naming it: the segment leaves the element, and the unit, left without a place, goes.
TEST_F(PosSegFileTest, ASegmentOutsideItsUnitsChainIsDroppedAndItsUnitDeleted) {
    const std::size_t content = text.find("Content ");
    ASSERT_NE(content, std::string::npos) << text;
    const std::size_t end = text.find_first_of(" \n", content + 8);
    for (const char* firstSegment : {"0", "7f"}) {
        std::string damaged = text;
        damaged.replace(content + 8, end - content - 8, firstSegment);
        // Both counts and the cleared console belong to one round; otherwise the note of the first
        // round would satisfy the check in the second.
        const std::size_t pooled = PosSeg::poolSize();
        const auto liveBefore = NwObj::liveCount();
        console.output.clear();

        file.write([&](ObjFileWriter& writer) { writer.writeRaw(damaged.data(), damaged.size()); });
        ObjFileReader::savedObjects().release();
        ObjFileReader::registerSavedObject(&line, elementNumber);
        ObjFileReader::registerSavedObject(part, classNumber);
        bool failed = true;
        PosSeg* first = PosSeg::readList(file.read(), failed);
        ASSERT_FALSE(failed) << damaged;
        line.setFirstSegment(PosSeg::relocateList(first));
        SegmentChainCheck::noteList(line);
        SegmentChainCheck::runPending();

        // Asks the line and not the pointer from relocateList, so that what counts is the list as
        // the chain check leaves it.
        EXPECT_EQ(line.firstSegment(), nullptr) << firstSegment;
        EXPECT_NE(console.output.find("Wrong token in PosSeg for '"), std::string::npos)
            << console.output;
        EXPECT_EQ(PosSeg::poolSize(), pooled) << "the segment went back to the pool";
        EXPECT_EQ(NwObj::liveCount(), liveBefore) << "the unit read was deleted";
    }
}

TEST_F(PosSegFileTest, AListFailsWhereTheTextBreaksOffOrASegmentHoldsAKeyItDoesNotKnow) {
    const std::size_t token = text.find("Token ");
    const std::size_t opened = text.find("PosSeg {\n");
    ASSERT_NE(token, std::string::npos) << text;
    ASSERT_NE(opened, std::string::npos) << text;
    std::string unknownKey = text;
    // "PosSeg {" and its line break are nine characters, so the unknown key becomes the first line
    // inside the block.
    unknownKey.insert(opened + 9, "Bogus 1\n");
    const std::size_t pooled = PosSeg::poolSize();
    for (const std::string& body : {text.substr(0, token), unknownKey}) {
        file.write([&](ObjFileWriter& writer) { writer.writeRaw(body.data(), body.size()); });
        ObjFileReader::savedObjects().release();
        bool failed = false;
        // A failed read can still hand back segments. They have to go through relocateList all the
        // same, or they would be missing from the pool.
        PosSeg* first = PosSeg::readList(file.read(), failed);
        EXPECT_TRUE(failed) << body;
        // The segment read so far has no unit: relocating drops it back into the pool.
        EXPECT_EQ(PosSeg::relocateList(first), nullptr);
        SegmentChainCheck::runPending();
        EXPECT_EQ(PosSeg::poolSize(), pooled);
    }
}

// The failed list is passed over to its end, so that the element's keys behind it are read
// and not the rest of the damaged segment.
TEST_F(PosSegFileTest, AListFailedByAnUnknownKeyIsPassedOverToTheKeyBehindIt) {
    const std::string body =
        fileText(std::string(KORVANT_TEST_FIXTURES) + "/elements/segment-with-unknown-key.txt");
    ASSERT_FALSE(body.empty());
    file.write([&](ObjFileWriter& writer) { writer.writeRaw(body.data(), body.size()); });
    ObjFileReader::savedObjects().release();
    ObjFileReader& reader = file.read();
    const std::size_t pooled = PosSeg::poolSize();
    bool failed = false;
    PosSeg* first = PosSeg::readList(reader, failed);
    EXPECT_TRUE(failed);
    // The reader stands at the key behind the list. Had readList stopped at the unknown key, the
    // rest of the segment would be taken for keys of the element.
    EXPECT_STREQ(reader.peekKeyword(), "length");
    EXPECT_NE(console.output.find("Keyword Bogus skipped."), std::string::npos) << console.output;
    EXPECT_EQ(PosSeg::relocateList(first), nullptr);
    SegmentChainCheck::runPending();
    EXPECT_EQ(PosSeg::poolSize(), pooled);
}

// The unit of the first segment is of a class that no element holds: its block is skipped
// with the note, the segment is dropped, and the reader goes on behind it, so that the next
// segment and the key behind the list are read.
TEST_F(PosSegFileTest, AUnitOfAnUnknownClassIsSkippedAndTheListReadOn) {
    const std::string body = fileText(std::string(KORVANT_TEST_FIXTURES) +
                                      "/elements/segment-unit-of-unknown-class.txt");
    ASSERT_FALSE(body.empty());
    file.write([&](ObjFileWriter& writer) { writer.writeRaw(body.data(), body.size()); });
    ObjFileReader::savedObjects().release();
    // The text comes from a fixture and not from the writer, so the numbers are fixed here and
    // have to match those in that file.
    ObjFileReader::registerSavedObject(&line, 5);
    ObjFileReader::registerSavedObject(part, 2);
    ObjFileReader& reader = file.read();
    bool failed = true;
    PosSeg* first = PosSeg::readList(reader, failed);
    EXPECT_FALSE(failed);
    EXPECT_STREQ(reader.peekKeyword(), "length");
    EXPECT_NE(console.output.find("Keyword fxq skipped."), std::string::npos) << console.output;

    first = PosSeg::relocateList(first);
    line.setFirstSegment(first);
    SegmentChainCheck::noteList(line);
    SegmentChainCheck::runPending();
    ASSERT_NE(first, nullptr);
    // One segment is left, the second of the file, at 1.5. The first named unit 6, whose block was
    // skipped, so no object was found for that number.
    EXPECT_EQ(first->nextInElement, nullptr);
    EXPECT_EQ(first->pos, 1.5);
    ASSERT_NE(first->unit, nullptr);
    MatToken* loaded = first->unit;
    EXPECT_EQ(loaded->firstSegment(), first);
    EXPECT_NE(console.output.find("Internal error: Could not find new pointer for 6"),
              std::string::npos)
        << console.output;

    PosSeg::release(first);
    loaded->destroyNow();
}

} // namespace
