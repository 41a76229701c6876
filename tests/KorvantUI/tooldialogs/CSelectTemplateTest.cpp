// "Select Template" over the program's store of method templates: the categories, the
// templates of the chosen one with description and shortcut, the choice by double click, and
// the look-up by shortcut key.
#include "KorvantUI/tooldialogs/CSelectTemplate.h"

#include "KorvantUI/framework/DialogIF.h"
#include "platform/ui/QtText.h"
#include "platform/ui/UiApplication.h"
#include "tests/support/RecordingFacade.h"

#include <QListWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>

namespace {

class CSelectTemplateTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(UiApplication::ensure());
        facade.templateDirectory =
            (std::filesystem::path(KORVANT_FIXTURES) / "methodtemplates").u16string();
        facade.installInLibrary();
    }
    void TearDown() override { DialogIF::Reset(); }

    static QStringList texts(const QListWidget& list) {
        QStringList shown;
        for (int row = 0; row < list.count(); ++row)
            shown << list.item(row)->text();
        return shown;
    }

    RecordingFacade facade;
};

TEST_F(CSelectTemplateTest, ACategoryListsItsTemplatesAndATemplateShowsWhatItIs) {
    CSelectTemplate dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Select Template"));
    EXPECT_EQ(texts(dialog.categoryList()),
              (QStringList{QStringLiteral("Loops"), QStringLiteral("Methods"),
                           QStringLiteral("Snippets")}));
    EXPECT_EQ(dialog.templateList().count(), 0);
    EXPECT_EQ(dialog.getSelMethodTemplate(), nullptr);

    dialog.categoryList().setCurrentRow(0);
    EXPECT_EQ(texts(dialog.templateList()), QStringList{QStringLiteral("While loop")});
    EXPECT_EQ(dialog.getSelMethodTemplate(), nullptr);
    dialog.templateList().setCurrentRow(0);
    EXPECT_EQ(dialog.descriptionText(),
              QStringLiteral("Repeats its statements while the condition holds."));
    EXPECT_EQ(dialog.shortcutText(), QStringLiteral("Ctrl+T, W"));
    ASSERT_NE(dialog.getSelMethodTemplate(), nullptr);
    EXPECT_EQ(dialog.getSelMethodTemplate()->name, u"While loop");

    // Another category empties what the first one showed.
    dialog.categoryList().setCurrentRow(1);
    EXPECT_EQ(texts(dialog.templateList()), QStringList{QStringLiteral("Observer")});
    EXPECT_EQ(dialog.descriptionText(), QString());
    EXPECT_EQ(dialog.shortcutText(), QString());
    EXPECT_EQ(dialog.getSelMethodTemplate(), nullptr);
    dialog.templateList().setCurrentRow(0);
    EXPECT_EQ(dialog.shortcutText(), QString());
    EXPECT_FALSE(dialog.getSelMethodTemplate()->snippet);
}

TEST_F(CSelectTemplateTest, ADoubleClickedTemplateIsChosen) {
    CSelectTemplate dialog;
    dialog.categoryList().setCurrentRow(2);
    QTimer::singleShot(0, &dialog, [&dialog] {
        QListWidget& list = dialog.templateList();
        const QPoint item = list.visualItemRect(list.item(0)).center();
        // A double click is a press, a release, then the second press.
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, item);
        QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, item);
        // A dialog the double click did not close must not hold the test.
        if (dialog.isVisible())
            dialog.reject();
    });
    EXPECT_EQ(dialog.DoModal(), QDialog::Accepted);
    const CSelectTemplate::MethodTemplate* chosen = dialog.getSelMethodTemplate();
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(chosen->name, u"Print a value*");
    EXPECT_TRUE(chosen->snippet);
}

TEST_F(CSelectTemplateTest, AShortcutKeyFindsItsTemplateInTheLoadedStore) {
    const CSelectTemplate::MethodTemplate* found = CSelectTemplate::GetMethodTemplate(u'w', 7);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->name, u"While loop");
    EXPECT_TRUE(CSelectTemplate::AreMethodTemplatesLoaded());
    EXPECT_EQ(CSelectTemplate::GetMethodTemplate(u'p', 7)->category, u"Snippets");
    EXPECT_EQ(CSelectTemplate::GetMethodTemplate(u'x', 7), nullptr);
    EXPECT_EQ(CSelectTemplate::GetMethodTemplate(u' ', 7), nullptr);
}

} // namespace
