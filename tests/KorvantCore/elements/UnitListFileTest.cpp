// The unit lists of buffers, stores and sorters in the model file: a unit of a class that no
// element holds is skipped with the reader's note, and the units and keys behind it are read.
#include "KorvantCore/elements/ProdElement.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/startup/ReaderRegistries.h"
#include "KorvantCore/startup/SavedObjectTable.h"
#include "tests/KorvantCore/units/UnitTestSupport.h"
#include "tests/support/FileText.h"
#include "tests/support/KeywordTextFile.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using UnitListFileTest = UnitTest;

TEST_F(UnitListFileTest, AUnitOfAnUnknownClassIsSkippedAndTheElementsReadOn) {
    const std::string body =
        fileText(std::string(KORVANT_TEST_FIXTURES) + "/elements/units-of-unknown-class.txt");
    ASSERT_FALSE(body.empty());
    KeywordTextFile file;
    file.write([&](ObjFileWriter& writer) { writer.writeRaw(body.data(), body.size()); });
    ObjFileReader::savedObjects().release();
    ObjFileReader& reader = file.read();
    for (const char* keyword : {"pe_buffer", "PE_IOBuffer", "pe_sorter"}) {
        ASSERT_STREQ(reader.peekKeyword(), keyword);
        std::unique_ptr<TolvaneObject> read(ReaderRegistries::readElement(reader));
        ASSERT_NE(read, nullptr) << keyword;
        ASSERT_TRUE(read->isKindOf(ProdElement::Class())) << keyword;
        EXPECT_EQ(static_cast<ProdElement&>(*read).ownUnitCount(), 1) << keyword;
    }
    EXPECT_TRUE(reader.atBlockEnd()) << "the text ends behind the three blocks";
    EXPECT_NE(console.output.find("Keyword fxq skipped."), std::string::npos) << console.output;
    EXPECT_EQ(console.output.find("Keyword endIn skipped."), std::string::npos) << console.output;
    EXPECT_EQ(console.output.find("Keyword fhm skipped."), std::string::npos) << console.output;
}

} // namespace
