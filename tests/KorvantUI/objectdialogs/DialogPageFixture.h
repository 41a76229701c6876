// An object's dialog opened as the user opens it, one of its pages taken from it, and typing
// into that page's grid as a user does.
#pragma once

#include "KorvantBase/OLObject.h"
#include "KorvantUI/grid/CInPlaceEdit.h"
#include "tests/support/RecordingFacade.h"

#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <memory>

template <class Dialog, class Page> class DialogPageFixture : public testing::Test {
protected:
    // Creates and shows the object's dialog and builds the page the dialog gives.
    void openPage(Page* (Dialog::*pageOf)() const) {
        facade.installInLibrary();
        dialog = std::make_unique<Dialog>(object.getObjLink());
        ASSERT_EQ(dialog->CreateDlg(), 1);
        dialog->show();
        page = (dialog.get()->*pageOf)();
        ASSERT_NE(page, nullptr);
        ASSERT_TRUE(page->createPage());
    }

    // Replaces the cell's text through its in-place editor and presses Return.
    void typeInto(int row, int col, const char* text) {
        page->grid.SetFocusCell({row, col});
        page->grid.setFocus();
        QTest::keyClick(&page->grid, Qt::Key_F2);
        CInPlaceEdit* editor = page->grid.GetInPlaceEdit();
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        QTest::keyClick(editor, Qt::Key_Delete);
        QTest::keyClicks(editor, text);
        QTest::keyPress(editor, Qt::Key_Return);
    }

    RecordingFacade facade;
    OLObject object;
    std::unique_ptr<Dialog> dialog;
    Page* page = nullptr;
};
