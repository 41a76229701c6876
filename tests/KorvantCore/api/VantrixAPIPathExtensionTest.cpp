// The facade's side of the method editor's completion list: the records the editor control
// keeps, the counts it asks for, and the texts it puts into its list box.
#include "KorvantCore/api/PathExtensionUI.h"
#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantCore/methods/PathExtensionList.h"
#include "KorvantCore/registry/MemberRow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class VantrixAPIPathExtensionTest : public testing::Test {
protected:
    void SetUp() override {
        list.start("");
        PathExtension size;
        size.kind = PathExtension::readOnlyAttribute;
        size.name = "Gr\xc3\xb6\xc3\x9f"
                    "e";
        size.displayText = "Gr\xc3\xb6\xc3\x9f"
                           "e->integer";
        size.visible = true;
        size.extra = 2;
        list.add(size);
        list.addLocal("k", "integer", -5, 9);
    }

    VantrixAPI& api = *VantrixAPI::Vantrix();
    PathExtensionList list;
};

TEST_F(VantrixAPIPathExtensionTest, ARecordCopiesItsEntryWideAndStaysWhenTheListIsRebuilt) {
    std::unique_ptr<VantrixAPI::PathExtensionUI> record = api.EditorCreatePathExtensionUI();
    ASSERT_NE(record, nullptr);
    EXPECT_FALSE(record->isValid());

    record->set(list, 0);
    EXPECT_TRUE(record->isValid());
    EXPECT_EQ(record->kind, PathExtension::readOnlyAttribute);
    EXPECT_EQ(record->name, u"Gr\u00f6\u00dfe");
    EXPECT_EQ(record->displayText, u"Gr\u00f6\u00dfe->integer");
    EXPECT_EQ(record->visible, 1);
    EXPECT_EQ(record->extra, 2);

    VantrixAPI::PathExtensionUI copy;
    for (int index : {-1, 2}) {
        SCOPED_TRACE(index);
        copy.set(*record);
        copy.set(list, index);
        EXPECT_FALSE(copy.isValid());
        EXPECT_TRUE(copy.name.empty());
        EXPECT_TRUE(copy.displayText.empty());
        EXPECT_EQ(copy.visible, 0);
        EXPECT_EQ(copy.extra, 0);
    }
    copy.set(*record);
    list.start("");
    list.finish();
    EXPECT_EQ(copy.name, u"Gr\u00f6\u00dfe");
    EXPECT_EQ(copy.extra, 2);
}

TEST_F(VantrixAPIPathExtensionTest, CountsLeaveOutTheVariablesNotValidAtTheLine) {
    EXPECT_EQ(api.EditorGetPathExtensionListSize(nullptr), 0);
    EXPECT_EQ(api.GetNumVisiblePathExtensions(nullptr, 5), 0);
    EXPECT_EQ(api.EditorGetPathExtensionListSize(&list), 2);
    struct Case {
        int line;
        int visible;
    };
    for (Case c : {Case{4, 1}, Case{5, 2}, Case{8, 2}, Case{9, 1}}) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(api.GetNumVisiblePathExtensions(&list, c.line), c.visible);
    }
}

TEST_F(VantrixAPIPathExtensionTest, TheListBoxTakesTheDisplayTextsTheFilterAdmits) {
    struct Case {
        PathExtensionFilter filter;
        int line;
        std::vector<std::u16string> texts;
    };
    const Case cases[] = {
        {{0x01, 0x01, 0xFF}, 9, {u"Gr\u00f6\u00dfe->integer", u"integer"}},
        {{0x01, 0x01, 0xFF}, 10, {u"Gr\u00f6\u00dfe->integer"}},
        {{0x01, 0x01, 0x01}, 5, {u"integer"}},
        {{0x02, 0x01, 0xFF}, 5, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        std::vector<std::u16string> listBox;
        api.EditorFillPathExtensionListbox(&list, c.filter, c.line, listBox);
        EXPECT_EQ(listBox, c.texts);
    }
    std::vector<std::u16string> untouched{u"kept"};
    api.EditorFillPathExtensionListbox(nullptr, {0x03, 0xFF, 0xFF}, 5, untouched);
    EXPECT_EQ(untouched, std::vector<std::u16string>{u"kept"});
}

} // namespace
