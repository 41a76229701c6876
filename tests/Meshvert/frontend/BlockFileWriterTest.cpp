// The configuration writer: token lines only where the registrations allow them, the write
// states, and files that the reader takes back unchanged.
#include "Meshvert/frontend/BlockFile.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace meshvert {
namespace {

class BlockFileWriter : public testing::Test {
protected:
    BlockFileWriter() {
        file.registerSystemBlock("Shape");
        file.registerTextToken("Shape", "name");
        file.registerFloatToken("Shape", "size");
        file.registerBoolToken("Shape", "on");
        file.registerNoTypeToken("Shape", "bare");
        file.registerVecFToken("Shape", "pair", 2);
        file.registerVecFToken("Shape", "anyvec", -1);
        file.registerVecVecFToken("Shape", "rows", -1, 2);
        file.registerObjectBlock("Part");
        file.registerFloatToken("Part", "w");
    }

    // The lines written inside an open "Shape" block by the given writes.
    template <class Writes> std::string inShape(Writes writes) {
        std::ostringstream out;
        file.beginOutput(out, true);
        file.beginSystemBlock("Shape");
        out.str("");
        writes();
        return out.str();
    }

    BlockFile file{1, 0, 0, "Test", "Maker"};
};

TEST_F(BlockFileWriter, TokenLinesFollowTheRegistrations) {
    int results[9];
    const std::string written = inShape([&] {
        results[0] = file.writeFloat("size", 0.001f, "%g");
        results[1] = file.writeBool("name", true);
        results[2] = file.writeVec3("pair", 1, 2, 3);
        results[3] = file.writeVec3("anyvec", 1, 2, 3);
        results[4] = file.writeVec2("pair", 0.5f, -2);
        BitVec bits;
        bits.append(true);
        bits.append(false);
        bits.append(true);
        results[5] = file.writeBits("anyvec", bits);
        Vec<RVec<float>> rows;
        const float numbers[] = {1, 2, 3};
        rows.append(RVec<float>(numbers, 2));
        rows.append(RVec<float>(numbers, 3));
        results[6] = file.writeVecVecF("rows", rows);
        rows.erase(1, 1);
        results[7] = file.writeVecVecF("rows", rows);
        results[8] = file.writeText("unknown", "x");
    });
    EXPECT_EQ(written, "\tsize = 0.001\n"
                       "\tanyvec = [1 2 3]\n"
                       "\tpair = [0.5 -2]\n"
                       "\tanyvec = [ 1 0 1 ]\n"
                       "\trows = [[1 2]]\n");
    const int expected[9] = {1, 0, 0, 1, 1, 1, 0, 1, 0};
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(results[i], expected[i]) << "write " << i;
}

TEST_F(BlockFileWriter, HeaderBlocksAndComments) {
    std::ostringstream out;
    EXPECT_EQ(file.beginOutput(out, false), 1);
    EXPECT_EQ(file.beginOutput(out, false), 0);
    file.writeComment("between");
    file.beginObjectBlock("Part", "p 1");
    file.writeComment("inside");
    file.writeFloat("w", 2.5f, "%g");
    file.endSystemBlock();
    file.endObjectBlock();
    EXPECT_EQ(out.str(), "version \"Test\" 1.0.0 \"Maker\"\n// between\nPart \"p 1\" {\n"
                         "\t// inside\n\tw = 2.5\n}\n");
}

TEST_F(BlockFileWriter, BlockOfTheOtherKindOpensNothing) {
    std::ostringstream out;
    file.beginOutput(out, true);
    file.beginSystemBlock("Part");
    EXPECT_EQ(file.writeFloat("w", 1, "%g"), 0);
    file.beginObjectBlock("Shape", "s");
    EXPECT_EQ(file.writeFloat("size", 1, "%g"), 0);
    EXPECT_EQ(out.str(), "");
}

TEST_F(BlockFileWriter, CloseOutputOnlyBetweenBlocks) {
    TempFolder folder;
    const std::filesystem::path path = folder / "out.config";
    ASSERT_EQ(file.openOutput(path.c_str()), 1);
    EXPECT_EQ(file.openOutput((folder / "second.config").c_str()), 0);
    file.beginSystemBlock("Shape");
    file.writeBool("on", false);
    file.closeOutput();
    // Still open: the block goes on.
    EXPECT_EQ(file.writeBool("on", true), 1);
    file.endSystemBlock();
    file.closeOutput();
    EXPECT_EQ(file.writeBool("on", true), 0);
    EXPECT_FALSE(std::filesystem::exists(folder / "second.config"));
    EXPECT_EQ(TempFolder::read(path), "version \"Test\" 1.0.0 \"Maker\"\nShape {\n\ton = false\n"
                                      "\ton = true\n}\n");
}

TEST_F(BlockFileWriter, FileThatCannotBeCreatedLosesItsLinesQuietly) {
    TempFolder folder;
    EXPECT_EQ(file.openOutput((folder / "missing" / "out.config").c_str()), 1);
    file.beginSystemBlock("Shape");
    EXPECT_EQ(file.writeBool("on", true), 1);
    file.endSystemBlock();
    file.closeOutput();
    EXPECT_FALSE(std::filesystem::exists(folder / "missing"));
    // The writer is idle again and takes the next file.
    EXPECT_EQ(file.openOutput((folder / "next.config").c_str()), 1);
    file.closeOutput();
    EXPECT_EQ(TempFolder::read(folder / "next.config"), "version \"Test\" 1.0.0 \"Maker\"\n");
}

// What a read delivered, written again in the order it came.
struct Delivered {
    std::string block;
    std::string objectName;
    std::string token;
    FieldType type = FieldType::NoType;
    std::string text;
    float number = 0;
    bool boolean = false;
    std::vector<float> numbers;
    std::vector<std::vector<float>> rows;
};

struct Collector {
    std::vector<Delivered> values;
    std::string block;
    std::string objectName;
};

void* openPart(void* collector, const Text* objectName) {
    auto& self = *static_cast<Collector*>(collector);
    self.block = "Part";
    self.objectName = objectName->c_str();
    return nullptr;
}

void* openShape(void* collector, const Text*) {
    static_cast<Collector*>(collector)->block = "Shape";
    return nullptr;
}

int collect(void* collector, void*, const Text* token, FieldValue* value) {
    auto& self = *static_cast<Collector*>(collector);
    Delivered delivered;
    delivered.block = self.block;
    delivered.objectName = self.objectName;
    delivered.token = token->c_str();
    delivered.type = value->type;
    if (value->text)
        delivered.text = value->text->c_str();
    delivered.number = value->floatValue;
    delivered.boolean = value->boolean();
    if (value->vecF)
        delivered.numbers.assign(value->vecF->begin(), value->vecF->end());
    if (value->vecVecF)
        for (const RVec<float>& row : *value->vecVecF)
            delivered.rows.emplace_back(row.begin(), row.end());
    self.values.push_back(delivered);
    return 1;
}

std::string writeAgain(BlockFile& file, const std::vector<Delivered>& values) {
    std::ostringstream out;
    file.beginOutput(out, false);
    std::string open;
    for (const Delivered& v : values) {
        if (open != v.block + v.objectName) {
            file.endSystemBlock();
            file.endObjectBlock();
            if (v.block == "Part")
                file.beginObjectBlock("Part", v.objectName.c_str());
            else
                file.beginSystemBlock(v.block.c_str());
            open = v.block + v.objectName;
        }
        const Text token = v.token.c_str();
        if (v.type == FieldType::TextType)
            file.writeText(token, v.text.c_str());
        else if (v.type == FieldType::FloatType)
            file.writeFloat(token, v.number, "%g");
        else if (v.type == FieldType::BoolType)
            file.writeBool(token, v.boolean);
        else if (v.type == FieldType::NoType)
            file.writeNoType(token);
        else if (v.type == FieldType::VecFType)
            file.writeVecF(token, Vec<float>(v.numbers.data(), v.numbers.size()));
        else if (v.type == FieldType::VecVecFType) {
            Vec<RVec<float>> rows;
            for (const std::vector<float>& row : v.rows)
                rows.append(RVec<float>(row.data(), row.size()));
            file.writeVecVecF(token, rows);
        }
    }
    file.endSystemBlock();
    file.endObjectBlock();
    file.closeOutput();
    return out.str();
}

TEST_F(BlockFileWriter, WrittenFileReadsBackToTheSameText) {
    std::ostringstream out;
    file.beginOutput(out, false);
    file.beginSystemBlock("Shape");
    file.writeText("name", "two words");
    file.writeFloat("size", -12.25f, "%g");
    file.writeBool("on", true);
    file.writeNoType("bare");
    file.writeVec2("pair", 0.5f, 100);
    file.writeVecF("anyvec", Vec<float>());
    Vec<RVec<float>> rows;
    const float numbers[] = {1.5f, -2};
    rows.append(RVec<float>(numbers, 2));
    rows.append(RVec<float>(numbers, 2));
    file.writeVecVecF("rows", rows);
    file.endSystemBlock();
    file.beginObjectBlock("Part", "first part");
    file.writeFloat("w", 3, "%g");
    file.endObjectBlock();
    file.closeOutput();
    const std::string first = out.str();

    Collector collector;
    file.setCallbacks("Shape", openShape, nullptr, collect, &collector);
    file.setCallbacks("Part", openPart, nullptr, collect, &collector);
    std::istringstream in(first);
    testing::internal::CaptureStdout();
    EXPECT_EQ(file.read(in), 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    ASSERT_EQ(collector.values.size(), 8u);
    EXPECT_EQ(writeAgain(file, collector.values), first);
}

TEST_F(BlockFileWriter, ExponentWithoutPointDoesNotReadBack) {
    const std::string written = inShape([&] { file.writeFloat("size", 0.00001f, "%g"); });
    EXPECT_EQ(written, "\tsize = 1e-05\n");
    Collector collector;
    file.setCallbacks("Shape", openShape, nullptr, collect, &collector);
    std::istringstream in("version \"Test\" 1.0.0 \"Maker\"\nShape {\n" + written + "}\n");
    testing::internal::CaptureStdout();
    file.read(in);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "error: Unregistered token at line 3 in <none> \n"
              "error: syntax error at line 3 in <none> \n");
    ASSERT_EQ(collector.values.size(), 1u);
    EXPECT_EQ(collector.values[0].number, 1.0f);
}

} // namespace
} // namespace meshvert
