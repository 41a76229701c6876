/*
 * Checks that values written through a data stream come back unchanged, over bytes in memory and
 * over a file. The data stream turns values into bytes in the chosen order, and the byte stream
 * beneath it stores them. Failures either throw or, while errors are kept, make the call return
 * false.
 */
#include "platform/jt/JtDataStream.h"

#include "platform/jt/JtErrorState.h"
#include "platform/jt/JtFileByteStream.h"
#include "platform/jt/JtMemoryByteStream.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(JtDataStreamTest, ValuesGoOutInTheChosenByteOrderAndComeBack) {
    // Running both orders means that one of them differs from the machine's own, so the swapping
    // of bytes is tested on either kind.
    for (const JtByteOrder order : {JT_LITTLE_ENDIAN, JT_BIG_ENDIAN}) {
        JtMemoryByteStream out;
        JtDataStream writer(&out);
        ASSERT_TRUE(writer.setByteOrder(order));
        JtSquareMatrix<float, 4> m;
        m(3, 0) = -2.5f;
        ASSERT_TRUE(writer.write(std::int32_t{0x01020304}));
        ASSERT_TRUE(writer.write(1.0f));
        ASSERT_TRUE(writer.writeMatrix4f(m));
        const std::string& bytes = out.written();
        // The matrix takes 16 floats of 4 bytes.
        ASSERT_EQ(bytes.size(), 4u + 4u + 64u);
        EXPECT_EQ(bytes.substr(0, 4), order == JT_LITTLE_ENDIAN ? std::string("\x04\x03\x02\x01")
                                                                : std::string("\x01\x02\x03\x04"));
        // 1.0f is 0x3f800000.
        EXPECT_EQ(bytes.substr(4, 4), order == JT_LITTLE_ENDIAN
                                          ? std::string("\x00\x00\x80\x3f", 4)
                                          : std::string("\x3f\x80\x00\x00", 4));
        JtMemoryByteStream in(bytes);
        JtDataStream reader(&in);
        ASSERT_TRUE(reader.setByteOrder(order));
        std::int32_t count = 0;
        float one = 0;
        // Starts as all zeros, which differs from m at (3, 0), so the comparison below cannot pass
        // unless the matrix was read.
        JtSquareMatrix<float, 4> back(JtSquareMatrix<float, 4>::Elements{});
        ASSERT_TRUE(reader.read(count));
        ASSERT_TRUE(reader.read(one));
        ASSERT_TRUE(reader.readMatrix4f(back));
        EXPECT_EQ(count, 0x01020304);
        EXPECT_EQ(one, 1.0f);
        EXPECT_EQ(back, m);
    }
}

TEST(JtDataStreamTest, ReadingPastTheEndAndUnknownOrdersAreRefused) {
    // Kept errors are not thrown, so the refused calls below can be seen by their return value.
    JtErrorState::setKeepErrors(true);
    JtMemoryByteStream in(std::string("\x01\x02\x03", 3));
    JtDataStream reader(&in);
    std::int32_t value = 7;
    EXPECT_FALSE(reader.read(value));
    // Three bytes are too few for a 32-bit value, and the failed read leaves the variable alone.
    EXPECT_EQ(value, 7);
    EXPECT_EQ(JtErrorState::takeLastError()->condition(), "the bytes end too early");
    EXPECT_FALSE(reader.setByteOrder(2));
    EXPECT_EQ(JtErrorState::takeLastError()->code(), 1);
    // The refused order changed nothing: the reader still uses the machine's order, with which it
    // started.
    EXPECT_EQ(reader.byteOrder(), JtBaseDataStream::s_systemByteOrder);
    // Errors must be thrown again from here on; the file test expects exceptions.
    JtErrorState::setKeepErrors(false);
}

TEST(JtDataStreamTest, AFileStreamWritesAndReadsTheSameBytes) {
    TempFolder folder;
    const std::string name = (folder / "values").string();
    {
        // The second argument is false for writing and true for reading.
        JtFileByteStream file(JtString(name.c_str()), false);
        JtDataStream writer(&file);
        ASSERT_TRUE(file.open());
        ASSERT_TRUE(writer.write(std::int32_t{-5}));
        ASSERT_TRUE(file.close());
    }
    JtFileByteStream file(JtString(name.c_str()), true);
    JtDataStream reader(&file);
    ASSERT_TRUE(file.open());
    std::int32_t value = 0;
    ASSERT_TRUE(reader.read(value));
    EXPECT_EQ(value, -5);
    // The file holds just the four bytes of -5, so a second read finds nothing.
    EXPECT_THROW(reader.read(value), Jt::StdException) << "the file ends";
    EXPECT_TRUE(file.close());
    JtFileByteStream missing(JtString((folder / "missing").string().c_str()), true);
    EXPECT_THROW(missing.open(), Jt::StdException);
}

} // namespace
