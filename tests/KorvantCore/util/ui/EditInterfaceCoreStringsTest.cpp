// A field read into and written from the core's strings: the text crosses unchanged as UTF-8,
// trimmed reads drop the blanks around it, and the change flag comes with the text.
#include "KorvantCore/registry/ZYQ_TableString.h"
#include "KorvantCore/util/ZYQ_String.h"
#include "KorvantUI/framework/EditChCtrl.h"
#include "KorvantUI/framework/EditInterface.h"
#include "platform/ui/UiApplication.h"
#include "tests/KorvantCore/registry/StartedNames.h"
#include "tests/support/ParamName.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class EditInterfaceCoreStringsTest : public testing::Test {
protected:
    void SetUp() override {
        startNames();
        ASSERT_TRUE(UiApplication::ensure());
        field = std::make_unique<EditChCtrl>();
    }

    EditInterface& edit() { return *field; }

    std::unique_ptr<EditChCtrl> field;
};

TEST_F(EditInterfaceCoreStringsTest, WritesTheCoresStringsAsTheirText) {
    edit().WriteBoxString(ZYQ_String("Straße 3"));
    EXPECT_EQ(field->GetEditFieldUtf8(), "Straße 3");
    edit().WriteBoxString(ZYQ_String());
    EXPECT_EQ(field->GetEditFieldUtf8(), "") << "the null string";
    edit().WriteBoxString(ZYQ_TableString("Drain"));
    EXPECT_EQ(field->GetEditFieldUtf8(), "Drain");
}

TEST_F(EditInterfaceCoreStringsTest, ASharedStringIsTakenOverWithItsKind) {
    for (bool own : {true, false}) {
        ZYQ_String held("opc.tcp://host:4840");
        ZYQ_String passed = held;
        ASSERT_EQ(held.getRefCount(), 2);
        edit().SetChangeFlag(!own);
        edit().setTextShared(passed, own ? 1 : 0);
        EXPECT_EQ(field->GetEditFieldUtf8(), "opc.tcp://host:4840");
        EXPECT_EQ(field->GetChangeFlag(), own);
        EXPECT_TRUE(passed.isNull()) << "the field took the string over";
        EXPECT_EQ(held.getRefCount(), 1) << "a text held elsewhere only loses one count";
        EXPECT_STREQ(held.getText(), "opc.tcp://host:4840");
    }
    ZYQ_String alone("Line1");
    edit().setTextShared(alone, 1);
    EXPECT_TRUE(alone.isNull()) << "the last holder's text is freed";
    EXPECT_EQ(alone.getRefCount(), 0);
    EXPECT_EQ(field->GetEditFieldUtf8(), "Line1");
}

struct ReadCase {
    const char* name;
    const char* shown;
    bool trimmed;
    const char* read;
};

void PrintTo(const ReadCase& c, std::ostream* out) {
    *out << c.name;
}

class CoreStringReadTest : public EditInterfaceCoreStringsTest,
                           public testing::WithParamInterface<ReadCase> {};

TEST_P(CoreStringReadTest, ReadsTheFieldIntoACopy) {
    const ReadCase& c = GetParam();
    edit().WriteBoxString(c.shown);
    ZYQ_String read("before");
    ZYQ_String shared = read;
    if (c.trimmed)
        edit().ReadBoxTrimmedString(read);
    else
        EXPECT_EQ(&edit().ReadBoxString(read), &read);
    EXPECT_STREQ(read.getText(), c.read);
    EXPECT_STREQ(shared.getText(), "before") << "a string sharing the old text keeps it";
}

INSTANTIATE_TEST_SUITE_P(Reads, CoreStringReadTest,
                         testing::Values(ReadCase{"Plain", " a b\t", false, " a b\t"},
                                         ReadCase{"Trimmed", " \t a b\r\n", true, "a b"},
                                         ReadCase{"NonAscii", "Größe", false, "Größe"}),
                         ParamName<&ReadCase::name>());

TEST_F(EditInterfaceCoreStringsTest, TheChangeFlagComesWithTheTrimmedText) {
    for (bool changed : {true, false}) {
        edit().SetChangeFlag(changed);
        edit().WriteBoxString("  Station ");
        ZYQ_String read;
        bool flag = !changed;
        edit().ReadChBoxTrimmedString(read, flag);
        EXPECT_EQ(flag, changed);
        EXPECT_STREQ(read.getText(), "Station");
    }
}

} // namespace
