// The workspace-grid file: written and read back byte for byte, in either byte order, and
// refused when it is cut short or names an impossible grid.
#include "Redulite/sweep/SweptVolumeSimplifier.h"
#include "tests/Redulite/sweep/KeptErrorsTest.h"

#include <bit>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using Jt::SweptVolumeSimplifier;
using Box = JtBox3<float>;

// Widens the access to the file steps and the state they fill, so that a test can run them without
// a whole simplification.
class FileSimplifier : public SweptVolumeSimplifier {
public:
    using SweptVolumeSimplifier::_allocateWSG;
    using SweptVolumeSimplifier::_classifyWorkSpaceGrid;
    using SweptVolumeSimplifier::_deserialize;
    using SweptVolumeSimplifier::_serialize;
    using SweptVolumeSimplifier::_vGrid;
    using SweptVolumeSimplifier::_viGridSize;
    using SweptVolumeSimplifier::_xGridBbox;
    using SweptVolumeSimplifier::_xRawBbox;
};

// Binary mode keeps line-end translation out of the size and byte comparisons. A file that cannot
// be opened gives an empty vector.
std::vector<char> bytesOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Opening for output empties an existing file first, so a shorter content leaves no old tail
// behind.
void writeBytes(const std::string& path, const std::vector<char>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

class SweptVolumeSimplifierGridFileTest : public KeptErrorsTest {
protected:
    // Not every test writes both files. Removing one that is absent merely returns an error code,
    // which is ignored here.
    void TearDown() override {
        std::remove(first_.c_str());
        std::remove(second_.c_str());
        KeptErrorsTest::TearDown();
    }
    // A grid of 3 x 2 x 2 points with every kind of byte set somewhere.
    void fill(FileSimplifier& s) {
        ASSERT_TRUE(s._setGridSize(3, 2, 2));
        ASSERT_TRUE(s._allocateWSG());
        s._xRawBbox = Box({0, 0, 0}, {1, 2, 3});
        s._xGridBbox = Box({-0.5f, -0.5f, -0.5f}, {1.5f, 2.5f, 3.5f});
        s._setRendSize(640, 480);
        // The index modulo 6 walks through the six distance bytes, so twelve points set each of
        // them twice. The largest value, 17 * 11 = 187, still fits a byte; point 11 gets e[5] =
        // 187, e[6] = 187 and e[7] = 11.
        for (std::size_t i = 0; i < s._vGrid.size(); ++i) {
            JtGridPoint& p = s._vGrid[i];
            p.e[i % 6] = static_cast<std::uint8_t>(17 * i);
            p.e[6] = static_cast<std::uint8_t>(0x11 * i);
            p.e[7] = static_cast<std::uint8_t>(i);
        }
    }
    const std::string first_ = ::testing::TempDir() + "redulite-grid-1.bin";
    const std::string second_ = ::testing::TempDir() + "redulite-grid-2.bin";
};

TEST_F(SweptVolumeSimplifierGridFileTest, AGridReadBackWritesTheSameFile) {
    auto written = makeJtRef<FileSimplifier>();
    fill(*written);
    ASSERT_TRUE(written->_serialize(first_.c_str()));
    // A fresh object, so whatever it holds after reading came from the file.
    auto read = makeJtRef<FileSimplifier>();
    ASSERT_TRUE(read->_deserialize(first_.c_str()));
    // Has to stop the test on a mismatch, because the loop indexes both grids by the size of one.
    ASSERT_EQ(read->_vGrid.size(), written->_vGrid.size());
    for (std::size_t i = 0; i < read->_vGrid.size(); ++i)
        EXPECT_EQ(read->_vGrid[i].e, written->_vGrid[i].e) << i;
    EXPECT_EQ(read->_xGridBbox, written->_xGridBbox);
    EXPECT_EQ(read->rendWidth(), 640);
    EXPECT_EQ(read->rendHeight(), 480);
    ASSERT_TRUE(read->_serialize(second_.c_str()));
    const std::vector<char> firstBytes = bytesOf(first_);
    // One byte for the byte order, twelve floats for the two boxes, five ints, then 12 bytes for
    // each of the 12 points: 1 + 48 + 20 + 144 = 213.
    EXPECT_EQ(firstBytes.size(), 1u + 12 * 4 + 5 * 4 + 12u * 12);
    EXPECT_EQ(firstBytes, bytesOf(second_));
}

TEST_F(SweptVolumeSimplifierGridFileTest, AFileOfTheOtherByteOrderReadsTheSame) {
    auto written = makeJtRef<FileSimplifier>();
    fill(*written);
    ASSERT_TRUE(written->_serialize(first_.c_str()));
    // The same file in the other order: every float and int of the header turned round.
    std::vector<char> bytes = bytesOf(first_);
    // Byte 0 tells the order. Flipping whatever value is there, instead of writing a fixed one,
    // lets the test work on a machine of either byte order.
    bytes[0] = static_cast<char>(bytes[0] == 0 ? 1 : 0);
    // The 17 header words start at offset 1 and end before offset 69. The point records behind
    // them stay as they are, yet must read back equal: they are not turned round with the header.
    for (std::size_t at = 1; at < 1 + 17 * 4; at += 4)
        std::reverse(bytes.begin() + static_cast<long>(at),
                     bytes.begin() + static_cast<long>(at) + 4);
    writeBytes(second_, bytes);
    auto read = makeJtRef<FileSimplifier>();
    ASSERT_TRUE(read->_deserialize(second_.c_str()));
    EXPECT_EQ(read->_viGridSize, written->_viGridSize);
    EXPECT_EQ(read->_xRawBbox, written->_xRawBbox);
    for (std::size_t i = 0; i < read->_vGrid.size(); ++i)
        EXPECT_EQ(read->_vGrid[i].e, written->_vGrid[i].e) << i;
}

TEST_F(SweptVolumeSimplifierGridFileTest, AShortFileOrAnImpossibleGridIsRefused) {
    auto written = makeJtRef<FileSimplifier>();
    fill(*written);
    ASSERT_TRUE(written->_serialize(first_.c_str()));
    std::vector<char> bytes = bytesOf(first_);
    // Leaves 208 of 213 bytes: the header and eleven points are whole, and the twelfth has 7 of
    // its 12 bytes. The cut therefore shows up at the very end of reading.
    bytes.resize(bytes.size() - 5);
    writeBytes(second_, bytes);
    auto read = makeJtRef<FileSimplifier>();
    EXPECT_FALSE(read->_deserialize(second_.c_str()));
    EXPECT_TRUE(JtErrorState::takeLastError().has_value());

    // Starts again from the intact file, so the grid size is the one thing wrong with it.
    bytes = bytesOf(first_);
    const std::int32_t huge = 40000;
    // Word 14 of the header, at offset 57, is one of the grid sizes. That offset is not aligned
    // for an int, hence memcpy. The value is in the machine's own order, matching the unchanged
    // byte 0; 40000 is above the limit of 32767.
    std::memcpy(bytes.data() + 1 + 14 * 4, &huge, 4);
    writeBytes(second_, bytes);
    EXPECT_FALSE(read->_deserialize(second_.c_str()));
    expectError("viGridSize >= 1 && viGridSize < 32768", 5);
}

TEST_F(SweptVolumeSimplifierGridFileTest, AMissingFileIsRefusedAndTheGridKept) {
    auto read = makeJtRef<FileSimplifier>();
    // Gives the reader a grid of 12 points beforehand, so that a failed open which cleared it
    // would be noticed.
    fill(*read);
    EXPECT_FALSE(read->_deserialize((::testing::TempDir() + "no-such-dir/grid.bin").c_str()));
    EXPECT_TRUE(JtErrorState::takeLastError().has_value());
    EXPECT_EQ(read->_vGrid.size(), 12u);
}

TEST_F(SweptVolumeSimplifierGridFileTest, AStoredGridGoesOnToClassification) {
    auto written = makeJtRef<FileSimplifier>();
    ASSERT_TRUE(written->_setGridSize(4, 4, 4));
    ASSERT_TRUE(written->_allocateWSG());
    ASSERT_TRUE(written->_serialize(first_.c_str()));
    auto read = makeJtRef<FileSimplifier>();
    ASSERT_TRUE(read->_deserialize(first_.c_str()));
    // The classification's phase follows the post-processing's.
    EXPECT_TRUE(read->_classifyWorkSpaceGrid());
    // The stored grid has no crossings, so nothing separates its 2 x 2 x 2 inner points from the
    // faces and the outside reaches them all.
    for (const JtGridPoint& p : read->_vGrid)
        EXPECT_TRUE(p.has(JtGridPoint::bExterior));
}

} // namespace
