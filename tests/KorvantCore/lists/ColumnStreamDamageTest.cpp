// Damaged column entries: every mutation of a few valid entries reads without a crash, keeps
// the column within its bound and leaves a column that writes and reads back the same.
#include "KorvantCore/lists/ExtendListVector.h"
#include "KorvantCore/util/PathVar.h"
#include "tests/KorvantCore/lists/ListsCore.h"
#include "tests/KorvantCore/util/ConsoleRecorder.h"
#include "tests/support/KeywordTextFile.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>

namespace {

// Starting texts for the mutations. Each has a gap such as V1 or V5 among its cells, and all but
// the one with reals end in a formula, so edits also hit the borders between values, gaps and
// formulas.
const char* const entries[] = {
    "- 8 b 10V5 1f \"x\"",
    "col 2 4 i 5 V2 -3 f \"a+1\"",
    "col 3 5 r: 1.5 NaN -i V1 2e300",
    "- 3 s \"a \\\"q\\\"\" V1 \"c\" f \"t\"",
    "- 4 p o \".Qa.Qb\" V1 o 0 f \"f\"",
    "col 1 3 o7 V2 f \"g\"",
};

// Makes one to three random edits, each an insertion, a deletion or a replacement of one
// character.
std::string mutate(std::string text, std::mt19937& random) {
    // Mostly characters that mean something in an entry, such as digits, gap and type letters,
    // quotes, braces and line breaks, so that edits change its structure.
    static const char alphabet[] = " 0123456789-+VvfobirspN\"\\{}\n.:e";
    for (int edits = 1 + static_cast<int>(random() % 3); edits > 0; --edits) {
        // The position may be one past the end, where an insertion appends and the other two edits
        // do nothing.
        std::size_t at = random() % (text.size() + 1);
        switch (random() % 3) {
        case 0:
            // The array's size includes its terminating zero; subtracting 1 keeps that out of the
            // text.
            text.insert(at, 1, alphabet[random() % (sizeof alphabet - 1)]);
            break;
        case 1:
            if (at < text.size())
                text.erase(at, 1);
            break;
        default:
            if (at < text.size())
                text[at] = alphabet[random() % (sizeof alphabet - 1)];
            break;
        }
    }
    return text;
}

TEST(ColumnStreamDamage, MutatedEntriesReadSafelyAndRoundTrip) {
    startListsCore();
    ConsoleRecorder console;
    // A fixed seed gives the same mutations on each run, so a failure can be repeated. Another
    // draw in mutate would change the later rounds.
    std::mt19937 random(17);
    KeywordTextFile file;
    for (int round = 0; round < 200; ++round) {
        std::string entry = mutate(entries[round % std::size(entries)], random);
        file.writeText(KeywordTextFile::header("17.2.0") + "\n" + entry + "\nend");
        ObjFileReader& reader = file.read();
        reader.peekKeyword();
        reader.consumeKeyword();
        std::unique_ptr<ExtendListVector> column(
            ExtendListVector::readColumn(reader, nullptr, 1, 1, round % 2 == 0));
        // As after loading: object numbers become links, or void when they name no object.
        PathVar::relocatePending();
        if (!column)
            continue;
        // Checked before writing, and fatal, so a column beyond the bound is not written out.
        ASSERT_LE(column->getUsedCount(), ExtendListVector::maxStreamPosition) << entry;
        std::string written =
            file.write([&](ObjFileWriter& writer) { column->writeTo(writer, -2); });
        // A column with nothing to write leaves just the line break from closing the writer, so
        // there is no entry to read back.
        if (written.size() <= 1)
            continue;
        ObjFileReader& again = file.read();
        again.peekKeyword();
        again.consumeKeyword();
        std::unique_ptr<ExtendListVector> reread(
            ExtendListVector::readColumn(again, nullptr, 1, 1, false));
        PathVar::relocatePending();
        ASSERT_TRUE(reread) << entry << " wrote [" << testing::PrintToString(written) << "]";
        // The comparison is with the column as first read, not with the mutated text, since
        // damaged parts may have been dropped.
        EXPECT_TRUE(ExtendListVector::sameContents(column.get(), reread.get()))
            << entry << " wrote [" << testing::PrintToString(written) << "]";
    }
}

} // namespace
