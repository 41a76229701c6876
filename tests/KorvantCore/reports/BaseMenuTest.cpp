#include "KorvantCore/reports/BaseMenu.h"

#include "KorvantCore/reports/UserMenu.h"
#include "tests/KorvantCore/util/BoxesOff.h"
#include "tests/support/KeywordTextFile.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

class BaseMenuTest : public BoxesOff {
protected:
    // The text as the owner writes it: the block around the menu's body.
    static std::string written(KeywordTextFile& file, const UserMenu* menu) {
        return file.write([&](ObjFileWriter& writer) {
            writer.beginBlock("UserMenu");
            if (menu)
                menu->writeTo(writer);
            writer.endBlock();
        });
    }
    static std::unique_ptr<UserMenu> readBack(KeywordTextFile& file) {
        ObjFileReader& reader = file.read();
        EXPECT_STREQ(reader.peekKeyword(), "UserMenu");
        reader.consumeKeyword();
        return UserMenu::readUserMenuBlock(reader);
    }
    static std::unique_ptr<BaseMenu> readContextMenu(const std::string& body) {
        KeywordTextFile file;
        file.writeText(KeywordTextFile::header("16.1.0") + "\nContextMenu {" + body);
        ObjFileReader& reader = file.read();
        reader.peekKeyword();
        reader.consumeKeyword();
        std::unique_ptr<BaseMenu> menu = BaseMenu::readMenuBlock(reader);
        EXPECT_STREQ(reader.peekKeyword(), "next") << "the block is read to its end";
        return menu;
    }
};

TEST_F(BaseMenuTest, AMenuWithTitleAndEntriesReadsBackToTheSameText) {
    UserMenu menu;
    menu.setActive(true);
    menu.setTitle(u"Line \u00e4");
    menu.addEntry(u"Start shift", ".Models.startShift");
    menu.addEntry(u"-", "");
    menu.addEntry(u"Say \"hi\"", "sayHi");

    KeywordTextFile file;
    std::string text = written(file, &menu);
    EXPECT_EQ(text.rfind("\nUserMenu {\nActive True\nTitle \x93Line ", 0), 0u) << text;
    std::unique_ptr<UserMenu> read = readBack(file);
    ASSERT_NE(read, nullptr);
    EXPECT_TRUE(BaseMenu::equal(read.get(), &menu));
    EXPECT_EQ(read->title(), menu.title());
    KeywordTextFile again;
    EXPECT_EQ(written(again, read.get()), text);
}

TEST_F(BaseMenuTest, AnEmptyBlockIsNoMenuAndAnInactiveMenuWritesNoActiveLine) {
    KeywordTextFile file;
    EXPECT_EQ(written(file, nullptr), "\nUserMenu {\n}\n");
    EXPECT_EQ(readBack(file), nullptr);

    UserMenu inactive;
    inactive.addEntry(u"Report", "report");
    std::string text = written(file, &inactive);
    EXPECT_EQ(text.find("Active"), std::string::npos) << text;
    std::unique_ptr<UserMenu> read = readBack(file);
    ASSERT_NE(read, nullptr);
    EXPECT_FALSE(read->isActive());
    EXPECT_EQ(read->entries().size(), 1u);
    EXPECT_FALSE(read->title());
}

TEST_F(BaseMenuTest, ReadingDropsEmptyTextsAndSkipsWhatItDoesNotKnow) {
    std::unique_ptr<BaseMenu> menu = readContextMenu("\nActive False\n- \x93\x94 \"lost\"\n"
                                                     "colour 3\n- \x93Open\x94\n"
                                                     "- \x93Run\x94 \"run\" trailing words\n}\n"
                                                     "next 1");
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(menu->isActive());
    ASSERT_EQ(menu->entries().size(), 2u);
    EXPECT_EQ(menu->entries()[0], (BaseMenu::Entry{u"Open", ""}));
    EXPECT_EQ(menu->entries()[1], (BaseMenu::Entry{u"Run", "run"}));
    EXPECT_NE(console.output.find("Keyword colour skipped."), std::string::npos);

    EXPECT_EQ(readContextMenu("\n}\nnext 1"), nullptr);
}

TEST_F(BaseMenuTest, EqualityLooksAtTheFlagAndEveryEntry) {
    BaseMenu a;
    a.addEntry(u"One", "one");
    BaseMenu b(a);
    EXPECT_TRUE(BaseMenu::equal(&a, &b));
    EXPECT_TRUE(BaseMenu::equal(nullptr, nullptr));
    EXPECT_FALSE(BaseMenu::equal(&a, nullptr));
    b.setActive(true);
    EXPECT_FALSE(BaseMenu::equal(&a, &b)) << "only the Active flags differ";
    b.setActive(false);
    b.addEntry(u"Two", "two");
    EXPECT_FALSE(BaseMenu::equal(&a, &b));
    BaseMenu c;
    c.addEntry(u"One", "One");
    EXPECT_FALSE(BaseMenu::equal(&a, &c)) << "paths compare character by character";
    b.clear();
    EXPECT_EQ(b.entries().size(), 0u);
    EXPECT_EQ(a.memUsage(), 16u + 3 + 3 + 2);
}

} // namespace
