// Toolbars of the toolbox: their buttons for classes, where a button goes, what a model file
// keeps of them, and which toolbars have a tab.
#include "KorvantCore/startup/NwToolbar.h"

#include "KorvantCore/blocks/Place.h"
#include "KorvantCore/objects/NwObjFolder.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/Toolbox.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"
#include "tests/KorvantCore/objects/NwObjRequest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class ToolbarTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        for (const char* name : {"Lathe", "Mill", "Drill"}) {
            auto* station = new Place(nullptr, NwObj::modeDerive);
            station->setClass(true);
            station->setName(name, 4);
            ASSERT_TRUE(root->adopt(station, false)) << name;
            classes.push_back(station);
        }
    }

    NwToolbar* addToolbar(const char* title) {
        auto* toolbar = new NwToolbar(nullptr, NwObj::modeDerive);
        EXPECT_TRUE(toolbar->setName(title, 4));
        EXPECT_TRUE(root->adopt(toolbar, false)) << title;
        return toolbar;
    }
    // The names of the buttons' classes, "|" for a separator.
    static std::vector<std::string> buttonsOf(const NwToolbar& toolbar) {
        std::vector<std::string> names;
        for (std::int32_t i = 0; i < toolbar.buttonCount(); ++i)
            names.push_back(toolbar.isSeparator(i)   ? "|"
                            : toolbar.buttonClass(i) ? toolbar.buttonClass(i)->getName()
                                                     : "?");
        return names;
    }
    static std::vector<std::string> tabTexts() {
        std::vector<std::string> texts;
        for (NwToolbar* toolbar : Toolbox::tabs())
            texts.push_back(toolbar->tabText());
        return texts;
    }
    NwToolbar* toolbarNamed(const char* name) const {
        ZYQ_TableString key(name);
        NwObj* found = root->findChild(key.getEntry());
        return found && found->isKindOf(NwToolbar::Class()) ? static_cast<NwToolbar*>(found)
                                                            : nullptr;
    }

    std::vector<Place*> classes;
};

TEST_F(ToolbarTest, AButtonGoesWhereThePositionSays) {
    NwToolbar* toolbar = addToolbar("Stations");
    NwObj* instance = classes[0]->cloneObject(NwObj::modeDerive);
    place(instance, "Lathe1");
    EXPECT_TRUE(toolbar->addObject(instance, 0)) << "an instance stands for its class";
    EXPECT_TRUE(toolbar->addObject(classes[1], 1)) << "before the first";
    EXPECT_TRUE(toolbar->addObject(classes[2], 99)) << "beyond the count: appended";
    EXPECT_TRUE(toolbar->addObject(nullptr, 3)) << "a separator";
    EXPECT_EQ(buttonsOf(*toolbar), (std::vector<std::string>{"Mill", "Lathe", "|", "Drill"}));

    EXPECT_FALSE(toolbar->addObject(root, 0)) << "a folder";
    EXPECT_FALSE(toolbar->addObject(addToolbar("Other"), 0)) << "a toolbar";
    EXPECT_EQ(toolbar->buttonCount(), 4);
}

TEST_F(ToolbarTest, TheLibraryOrderPutsAClassBesideItsNeighbours) {
    NwToolbar* toolbar = addToolbar("Stations");
    ASSERT_TRUE(toolbar->addObject(classes[1], 0));
    ASSERT_TRUE(toolbar->addObject(classes[0], -1)) << "before its following sibling";
    ASSERT_TRUE(toolbar->addObject(classes[2], -1)) << "after its preceding sibling";
    EXPECT_EQ(buttonsOf(*toolbar), (std::vector<std::string>{"Lathe", "Mill", "Drill"}));
}

TEST_F(ToolbarTest, DeletingRemovesTheFirstButtonOfTheClassAndAnswersItsPosition) {
    NwToolbar* toolbar = addToolbar("Stations");
    for (NwObj* object : {static_cast<NwObj*>(classes[0]), static_cast<NwObj*>(classes[1]),
                          static_cast<NwObj*>(classes[0])})
        ASSERT_TRUE(toolbar->addObject(object, 0));
    NwObjRequest remove("delObject");
    ASSERT_TRUE(remove.object(classes[0]).call(*toolbar));
    EXPECT_EQ(remove.result().getInteger(), 1);
    EXPECT_EQ(buttonsOf(*toolbar), (std::vector<std::string>{"Mill", "Lathe"}));
    NwObjRequest again("delObject");
    ASSERT_TRUE(again.object(classes[2]).call(*toolbar));
    EXPECT_EQ(again.result().getInteger(), 0) << "no button of that class";
}

TEST_F(ToolbarTest, MethodsAddButtonsAndSetTheLabel) {
    NwToolbar* toolbar = addToolbar("Stations");
    NwObjRequest add("addObject");
    ASSERT_TRUE(add.object(classes[1]).call(*toolbar));
    EXPECT_TRUE(add.result().getBoolean());
    NwObjRequest first("addObject");
    ASSERT_TRUE(first.object(classes[2]).integer(1).call(*toolbar));
    EXPECT_EQ(first.result().getKind(), TransientObject::kindBoolean) << first.errorText();
    EXPECT_EQ(buttonsOf(*toolbar), (std::vector<std::string>{"Drill", "Mill"}));

    NwObjRequest label("Label");
    ASSERT_TRUE(label.text("Machining").assign(*toolbar));
    EXPECT_EQ(toolbar->tabText(), "Machining");
    NwObjRequest read("Label");
    ASSERT_TRUE(read.call(*toolbar));
    EXPECT_STREQ(read.result().getString(), "Machining");
}

TEST_F(ToolbarTest, HiddenToolbarsHaveNoTabAndTakeTheirPlaceWhenShown) {
    addToolbar("A");
    NwToolbar* hidden = addToolbar("B");
    addToolbar("C");
    NwObjRequest hide("Visible");
    ASSERT_TRUE(hide.boolean(false).assign(*hidden));
    EXPECT_EQ(tabTexts(), (std::vector<std::string>{"A", "C"}));

    reload();
    EXPECT_EQ(tabTexts(), (std::vector<std::string>{"A", "C"})) << "saved hidden";
    NwToolbar* read = toolbarNamed("B");
    ASSERT_NE(read, nullptr);
    NwObjRequest show("Visible");
    ASSERT_TRUE(show.boolean(true).assign(*read));
    EXPECT_EQ(tabTexts(), (std::vector<std::string>{"A", "B", "C"}));
}

TEST_F(ToolbarTest, AModelFileKeepsTheToolbarAsItWas) {
    NwToolbar* toolbar = addToolbar("Stations");
    toolbar->setLabel("Machining");
    toolbar->setShown(false);
    ASSERT_TRUE(toolbar->addObject(classes[1], 0));
    ASSERT_TRUE(toolbar->addObject(nullptr, 0));
    ASSERT_TRUE(toolbar->addObject(classes[0], 0));
    const std::string first = reload();
    EXPECT_NE(first.find("AToolWin {"), std::string::npos) << first;
    EXPECT_NE(first.find("Title \"Stations\""), std::string::npos) << first;
    EXPECT_NE(first.find("ShowInToolBox False"), std::string::npos) << first;
    EXPECT_NE(first.find("\nSeperator"), std::string::npos) << first;
    EXPECT_EQ(first.find("\n> "), std::string::npos) << "a model names no paths";

    NwToolbar* read = toolbarNamed("Stations");
    ASSERT_NE(read, nullptr);
    EXPECT_TRUE(read->isClass());
    EXPECT_EQ(read->label(), "Machining");
    EXPECT_FALSE(read->isShown());
    EXPECT_EQ(buttonsOf(*read), (std::vector<std::string>{"Mill", "|", "Lathe"}));
    EXPECT_EQ(reload(), first) << "read and written again";
}

TEST_F(ToolbarTest, ButtonsOfDeletedClassesAreDropped) {
    NwToolbar* toolbar = addToolbar("Stations");
    ASSERT_TRUE(toolbar->addObject(classes[0], 0));
    ASSERT_TRUE(toolbar->addObject(nullptr, 0));
    ASSERT_TRUE(toolbar->addObject(classes[1], 0));
    classes[0]->destroyNow();
    EXPECT_EQ(toolbar->buttonClass(0), nullptr);
    toolbar->dropLostButtons();
    EXPECT_EQ(buttonsOf(*toolbar), (std::vector<std::string>{"|", "Mill"}));
}

TEST_F(ToolbarTest, OnlyAToolbarTakesAToolbarsPlace) {
    NwToolbar* toolbar = addToolbar("Stations");
    TransientObject error;
    EXPECT_FALSE(toolbar->checkCanInsert(classes[0], false, error));
    EXPECT_EQ(error.getErrorNumber(), NwToolbar::replaceRefusedMessage);
    TransientObject none;
    EXPECT_TRUE(toolbar->checkCanInsert(addToolbar("Other"), false, none));
}

TEST_F(ToolbarTest, ANameMustBeFreeInTheFolder) {
    NwToolbar* toolbar = addToolbar("Stations");
    EXPECT_FALSE(toolbar->setName("Lathe", 1)) << "a class has that name";
    EXPECT_FALSE(toolbar->setName("", 1));
    EXPECT_TRUE(toolbar->setName("Machining", 1));
    EXPECT_STREQ(toolbar->getName(), "Machining");
    EXPECT_EQ(toolbarNamed("Machining"), toolbar);
}

} // namespace
