// The standard context menus of a frame window: "Create Tugger Train" ends the menu only when
// the core offers it.
#include "KorvantUI/framework/NetworkContextMenus.h"

#include "KorvantUI/framework/DialogIF.h"
#include "platform/ui/UiApplication.h"

#include <QAction>

#include <gtest/gtest.h>

namespace {

// Loads the frame window's context menu with and without a selection and searches it for one
// command. Entries are recognised by the command id kept in the action's data, so the search does
// not depend on the wording, which is compared separately with the text DialogIF loads for the
// same id.
bool offersTuggerTrain(const QMenu& menu) {
    for (const QAction* item : menu.actions())
        if (item->data().toUInt() == NetworkContextMenus::tuggerTrainCommand)
            return true;
    return false;
}

TEST(NetworkContextMenus, CreateTuggerTrainEndsTheMenuWhenOffered) {
    UiApplication::ensure();
    for (const bool selection : {false, true}) {
        EXPECT_FALSE(offersTuggerTrain(*NetworkContextMenus::load(selection))) << selection;
        const auto menu = NetworkContextMenus::load(selection, true);
        ASSERT_FALSE(menu->actions().isEmpty());
        const QAction* last = menu->actions().back();
        EXPECT_EQ(last->data().toUInt(), NetworkContextMenus::tuggerTrainCommand) << selection;
        const std::u16string* text = DialogIF::LoadString(NetworkContextMenus::tuggerTrainCommand);
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(last->text(), QString::fromStdU16String(*text));
        // The command is the last action and its separator the one before it, hence the index size
        // - 2.
        EXPECT_TRUE(menu->actions().at(menu->actions().size() - 2)->isSeparator());
    }
    EXPECT_TRUE(NetworkContextMenus::actsOnContextObject(NetworkContextMenus::tuggerTrainCommand));
}

} // namespace
