#include "KorvantCore/lists/Table.h"
#include "KorvantCore/objects/IntActList.h"
#include "KorvantCore/objects/NwObjFolder.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/units/Piece.h"
#include "tests/KorvantCore/frames/FrameFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Names = std::vector<std::string>;

class FolderClipboardTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        clipboard = new NwObjFolder("Clipboard", true);
        clipboard->setFolderFlag(NwObjFolder::folderClipboard, true);
        lib = folder(root, "Lib");
        target = folder(root, "Target");
        belt = object(lib, "Belt");
        belt->setClass(true);
        parts = folder(lib, "Parts");
        object(parts, "Gear");
        object(folder(parts, "Small"), "Screw");
    }
    void TearDown() override {
        clipboard->destroyNow();
        FrameTest::TearDown();
    }

    static Names namesIn(const NwObjFolder& folder) {
        Names names;
        for (std::int32_t i = 0; i < folder.childCount(); ++i)
            names.emplace_back(folder.childAt(i)->getName());
        return names;
    }

    NwObjFolder* clipboard = nullptr;
    NwObjFolder* lib = nullptr;
    NwObjFolder* target = nullptr;
    TestObject* belt = nullptr;
    NwObjFolder* parts = nullptr;
};

TEST_F(FolderClipboardTest, ACopyPutsCopiesOfTheObjectsInPlaceOfWhatTheClipboardHeld) {
    object(clipboard, "Before");
    std::string paths = "kept";
    ASSERT_TRUE(clipboard->copyObjectsInto({belt, nullptr, parts}, false, &paths));
    EXPECT_EQ(paths, "kept\n.Lib.Parts\n.Lib.Belt") << "the last first, nulls skipped";
    EXPECT_EQ(namesIn(*clipboard), (Names{"Parts", "Belt"}));
    NwObj* beltCopy = clipboard->findChild("Belt");
    EXPECT_NE(beltCopy, belt);
    EXPECT_TRUE(beltCopy->isClass());
    EXPECT_EQ(beltCopy->origin(), belt) << "a copied class derives from its original";
    auto* partsCopy = static_cast<NwObjFolder*>(clipboard->findChild("Parts"));
    EXPECT_NE(partsCopy, parts);
    EXPECT_EQ(namesIn(*partsCopy), (Names{"Gear", "Small"}));
    EXPECT_EQ(namesIn(*static_cast<NwObjFolder*>(partsCopy->findChild("Small"))), Names{"Screw"});
    EXPECT_EQ(namesIn(*lib), (Names{"Belt", "Parts"})) << "a copy leaves the originals";
}

TEST_F(FolderClipboardTest, MovingUnitsAndConnectorsWithoutBothEndsStayOutOfTheClipboard) {
    auto* unit = new Piece(nullptr, NwObj::modeDerive);
    lib->adopt(unit, false);
    unit->setClass(true);
    Network* plant = frame(root, "Plant");
    TestNode* source = node(plant, "Source");
    TestNode* drain = node(plant, "Drain");
    NwArc* arc = connect(plant, source, drain, "Arc");
    std::string paths;
    ASSERT_TRUE(clipboard->copyObjectsInto({unit, source, arc}, false, &paths));
    EXPECT_EQ(namesIn(*clipboard), Names{"Source"});
    EXPECT_EQ(paths, arc->getPath().value() + "\n.Plant.Source\n" + unit->getPath().value())
        << "all are listed";

    ASSERT_TRUE(clipboard->copyObjectsInto({source, drain, arc}, false, nullptr));
    ASSERT_EQ(clipboard->childCount(), 3);
    auto* copied = static_cast<NwArc*>(clipboard->childAt(2));
    ASSERT_TRUE(copied->isKindOf(NwArc::Class()));
    EXPECT_NE(copied, arc);
    EXPECT_EQ(copied->predNode(), clipboard->findChild("Source")) << "it joins the copies";
    EXPECT_EQ(copied->succNode(), clipboard->findChild("Drain"));
    EXPECT_EQ(arc->predNode(), source);
}

TEST_F(FolderClipboardTest, WhatTheClipboardHoldsCanBeCopiedIntoItAgain) {
    TestObject* held = object(clipboard, "Held");
    std::string paths;
    ASSERT_TRUE(clipboard->copyObjectsInto({held}, false, &paths));
    EXPECT_EQ(paths, ".Clipboard.Held");
    ASSERT_EQ(namesIn(*clipboard), Names{"Held"});
    EXPECT_NE(clipboard->childAt(0), held) << "a copy, made before the original went";
}

TEST_F(FolderClipboardTest, PastingTwiceGivesTwoIndependentSetsOfCopies) {
    ASSERT_TRUE(clipboard->copyObjectsInto({belt, parts}, false, nullptr));
    const std::vector<NwObj*>* first = target->pasteFrom(*clipboard);
    ASSERT_NE(first, nullptr);
    const std::vector<NwObj*> firstCopies = *first;
    const std::vector<NwObj*>* second = target->pasteFrom(*clipboard);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first, second) << "one vector, overwritten by the next paste";
    ASSERT_EQ(second->size(), 2u);
    ASSERT_EQ(firstCopies.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_NE((*second)[i], firstCopies[i]);
        EXPECT_EQ((*second)[i]->location(), target);
    }
    EXPECT_EQ(target->childCount(), 4);
    auto* pastedParts = static_cast<NwObjFolder*>(target->findChild("Parts"));
    ASSERT_NE(pastedParts, nullptr);
    EXPECT_EQ(namesIn(*pastedParts), (Names{"Gear", "Small"}));
    EXPECT_EQ(namesIn(*clipboard), (Names{"Parts", "Belt"})) << "the clipboard keeps its content";
}

TEST_F(FolderClipboardTest, ACutDeletesTheObjectsOnlyOnceTheirCopiesAreInTheClipboard) {
    std::vector<std::string> seenInClipboardAtDeletion;
    TestObject::destroyed = [&](TestObject* gone) {
        if (gone->location() == nullptr || gone->location() == lib)
            seenInClipboardAtDeletion.emplace_back(std::to_string(clipboard->childCount()));
    };
    TestObject* roller = object(lib, "Roller");
    ASSERT_TRUE(clipboard->copyObjectsInto({belt, roller}, true, nullptr));
    TestObject::destroyed = nullptr;
    EXPECT_EQ(namesIn(*lib), Names{"Parts"});
    EXPECT_EQ(namesIn(*clipboard), (Names{"Roller", "Belt"}));
    EXPECT_EQ(seenInClipboardAtDeletion, (std::vector<std::string>{"2", "2"}));
    EXPECT_EQ(clipboard->findChild("Belt")->origin(), nullptr)
        << "a cut class does not derive from the class that went";
}

TEST_F(FolderClipboardTest, ACutOfAnObjectThatCannotBeDeletedMovesNothing) {
    object(clipboard, "Before");
    TestObject* going = object(lib, "Going");
    NwObjFolder* holding = folder(lib, "Holding");
    object(holding, "AlsoGoing")->setFlag(NwObj::flagDeleted, true);
    going->setFlag(NwObj::flagDeleted, true);
    struct Case {
        const char* what;
        std::vector<NwObj*> selection;
    } cases[] = {
        {"an object being deleted", {belt, going}},
        {"a folder holding one", {holding, belt}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        console.output.clear();
        EXPECT_FALSE(clipboard->copyObjectsInto(c.selection, true, nullptr));
        EXPECT_NE(console.output.find("The selection contains an object, which cannot be moved."),
                  std::string::npos);
        EXPECT_EQ(namesIn(*clipboard), Names{"Before"});
        EXPECT_EQ(lib->findChild("Belt"), belt);
    }
}

TEST_F(FolderClipboardTest, PastingIntoATableNamesThePastedObjectsInItsFirstColumn) {
    ASSERT_TRUE(clipboard->copyObjectsInto({belt, parts}, false, nullptr));
    Table table(nullptr, List::copyMode);
    TransientObject cell;
    cell.setInteger(7);
    table.setCell(3, 5, cell, true);
    const std::vector<NwObj*>* pasted = target->pasteFrom(*clipboard);
    ASSERT_NE(pasted, nullptr);
    NwObjFolder::writePastedIntoTable(table, *pasted);
    EXPECT_EQ(table.lastUsedRow(), 2) << "what the table held went";
    EXPECT_EQ(table.lastUsedColumn(), 1);
    for (std::int32_t row = 1; row <= 2; ++row) {
        table.getCell(1, row, cell);
        EXPECT_EQ(cell.getObjectInContext(), (*pasted)[static_cast<std::size_t>(row - 1)]) << row;
    }
}

TEST_F(FolderClipboardTest, ALoadedFolderTakesTheOldFoldersSettingsAndHandsItItsOwn) {
    NwObjFolder* old = folder(root, "Old");
    old->setFolderFlag(NwObjFolder::folderRoot, true);
    old->setFolderFlag(NwObjFolder::folderHiddenWhenLocked, true);
    old->setFlag(NwObj::flagShownIn3D, true);
    old->setLockText(std::string("locked"));
    old->setPosition(12, 34, false, true);
    old->ensureControls().setControl(IntActList::openControl, "OpenIt");
    auto* loaded = new NwObjFolder("Old", false);
    auto info = std::make_unique<LibraryInfo>();
    info->setName("Loaded");
    loaded->setLibraryInfo(std::move(info));

    std::vector<NwObjFolder*> changed;
    loaded->takeFolderSettings(*old, changed);
    EXPECT_EQ(changed, std::vector<NwObjFolder*>{loaded});
    EXPECT_TRUE(loaded->hasFlag(NwObj::flagShownIn3D));
    EXPECT_TRUE(loaded->hasFolderFlag(NwObjFolder::folderRoot));
    EXPECT_TRUE(loaded->hasFolderFlag(NwObjFolder::folderHiddenWhenLocked));
    EXPECT_EQ(loaded->positionX(), 12);
    EXPECT_EQ(loaded->positionY(), 34);
    ASSERT_NE(loaded->controls(), nullptr);
    EXPECT_EQ(loaded->controls()->entry(IntActList::openControl)->getPath(), "OpenIt");
    EXPECT_EQ(old->controls(), nullptr);
    EXPECT_EQ(loaded->lockText(), std::optional<std::string>("locked"));
    EXPECT_EQ(old->lockText(), std::nullopt);
    EXPECT_EQ(loaded->libraryInfo(), nullptr);
    ASSERT_NE(old->libraryInfo(), nullptr);
    EXPECT_EQ(old->libraryInfo()->name(), "Loaded");

    loaded->takeFolderSettings(*old, changed);
    EXPECT_EQ(changed.size(), 1u) << "the same 3D setting is no change";
    loaded->destroyNow();
}

} // namespace
