#include "KorvantCore/methods/Method.h"
#include "KorvantCore/objects/NwObjFolder.h"
#include "KorvantCore/registry/ClassFactory.h"
#include "KorvantCore/startup/DocumentationPrinter.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/Preferences.h"
#include "KorvantCore/startup/SavedObjectTable.h"
#include "tests/KorvantCore/objects/ObjectModelFixture.h"
#include "tests/KorvantCore/startup/PrintedLines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class MethodDocumentationTest : public ObjectModelTest {
protected:
    void SetUp() override {
        ObjectModelTest::SetUp();
        ObjFileReader::savedObjects().release();
        savedTabSize_ = Preferences::live().tabSize;
        Preferences::live().tabSize = 4;
    }
    void TearDown() override {
        Preferences::live().tabSize = savedTabSize_;
        ObjFileReader::savedObjects().release();
        ObjFileReader::clearCopies();
        ObjectModelTest::TearDown();
    }

    Method* made(const char* name, const char* source) {
        ClassFactory::Creator create = ClassFactory::find("Method");
        EXPECT_NE(create, nullptr);
        auto* method = static_cast<Method*>(create(NwObj::modeDerive));
        method->setName(name, 4);
        root->adopt(method, false);
        method->core().setSource(source);
        return method;
    }

    // The lines after the program label, which ends the icon part.
    static std::vector<std::string> programLines(const std::vector<PrintedLines::Line>& lines,
                                                 std::vector<std::string>& label) {
        std::vector<std::string> found;
        const std::string program = DocumentationPrinter::labelText(9091);
        bool after = false;
        for (const auto& line : lines) {
            if (after) {
                found.push_back(line.texts.front());
            } else if (line.texts.front() == program) {
                label = line.texts;
                after = true;
            }
        }
        return found;
    }

    int savedTabSize_ = 4;
};

TEST_F(MethodDocumentationTest, TheSourceFollowsTheProgramLabelWithItsTabsExpanded) {
    Method* method = made("Init", "is\ndo\n\tx := 1;\n\tif\ty then\nend;");
    PrintedLines printed;
    printed.print([&](DocumentationPrinter& printer) { method->printDocumentation(printer); });
    std::vector<std::string> label;
    const auto source = programLines(printed.lines(), label);
    EXPECT_EQ(label, (std::vector<std::string>{DocumentationPrinter::labelText(9091)}));
    EXPECT_EQ(source,
              (std::vector<std::string>{"is", "do", "    x := 1;", "    if  y then", "end;"}));
}

TEST_F(MethodDocumentationTest, AnInheritedSourceIsMarked) {
    Method* base = made("Exit", "is\ndo\nend;");
    NwObj* derived = base->cloneObject(NwObj::modeDerive);
    folder(root, "Cell")->adopt(derived, false);
    PrintedLines printed;
    printed.print([&](DocumentationPrinter& printer) { derived->printDocumentation(printer); });
    std::vector<std::string> label;
    const auto source = programLines(printed.lines(), label);
    EXPECT_EQ(label, (std::vector<std::string>{DocumentationPrinter::labelText(9091), " +"}));
    EXPECT_EQ(source, (std::vector<std::string>{"is", "do", "end;"}));
}

} // namespace
