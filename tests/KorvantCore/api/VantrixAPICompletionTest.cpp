// The facade's side of the method editor's completion: the list for the path at the cursor and
// the completion tooltip, reached through the editor's link.
#include "KorvantBase/ObjLink.h"
#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantCore/methods/MethodCore.h"
#include "KorvantCore/methods/MethodEdit.h"
#include "KorvantCore/methods/PathExtensionList.h"
#include "tests/KorvantCore/methods/RecordingEditWindow.h"
#include "tests/KorvantCore/script/TimedRunFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Collects the names in list order. A null list gives an empty vector, because the loop tests the
// pointer before it asks for the size.
std::vector<std::string> namesOf(const PathExtensionList* list) {
    std::vector<std::string> names;
    for (std::size_t index = 0; list && index < list->size(); ++index)
        names.push_back(list->at(index).name);
    return names;
}

// Each test starts with a method "other" in the frame, the name that the completion is expected to
// find.
class VantrixAPICompletionTest : public TimedRunTest {
protected:
    void SetUp() override {
        TimedRunTest::SetUp();
        methodInFrame("other", "print 2\n");
    }
};

TEST_F(VantrixAPICompletionTest, TheEditorsListAndTooltipsReachTheControl) {
    TestMethod* edited = methodInFrame("m", "print 1\n");
    RecordingWindow window;
    // The recording window stands in for the editor's control: type() supplies the text, and the
    // facade reaches the editor only through its link. At the end the link is given back before
    // the editor is forgotten.
    MethodEdit& editor = edited->core().onEditorCreate(window);
    window.type("current.oth");
    VantrixAPI& api = *VantrixAPI::Vantrix();
    ObjLink* link = editor.getObjLink();
    int prefixLength = 0;
    PathExtensionList* list = nullptr;
    // "current.oth" has 11 characters, so the cursor is at the end and the prefix after the dot is
    // "oth", 3 long.
    api.EditorGetPathExtensionList(link, 11, prefixLength, list);
    EXPECT_EQ(prefixLength, 3);
    EXPECT_EQ(namesOf(list), (std::vector<std::string>{"other"}));
    EXPECT_EQ(api.EditorGetPathExtensionListSize(list), 1);

    // One position earlier only "ot" counts, although the text goes on behind the cursor.
    api.EditorGetPathExtensionList(link, 10, prefixLength, list);
    EXPECT_EQ(prefixLength, 2);
    EXPECT_EQ(namesOf(list), (std::vector<std::string>{"other"}));

    window.type("print \"current.oth");
    // Position 18 is the end of the text, inside a string that is still open. No completion
    // applies there, and both outputs left from the last call have to be reset.
    api.EditorGetPathExtensionList(link, 18, prefixLength, list);
    EXPECT_EQ(prefixLength, 0);
    EXPECT_EQ(list, nullptr);

    window.type("current.othe");
    std::u16string shown;
    int nameEnd = -1;
    EXPECT_TRUE(api.EditorIsTooltipToBeOpened(link, 12, u'e', shown, nameEnd));
    EXPECT_EQ(shown, u"other");

    window.type("x := other.Name");
    // "other" covers positions 5 to 9, so 7 lies within the name and the tooltip gives its path.
    // Position 1, right behind "x", has nothing to show and must clear the text of the call
    // before.
    EXPECT_TRUE(api.EditorUpdateTooltip(link, 7, shown));
    EXPECT_EQ(shown, u"other = .Model.other");
    EXPECT_FALSE(api.EditorUpdateTooltip(link, 1, shown));
    EXPECT_TRUE(shown.empty());
    EXPECT_FALSE(api.EditorUpdateTooltip(nullptr, 7, shown));
    link->forgetIt();
    edited->core().forgetEditor();
}

} // namespace
