// The shared pages' catalogue: its colours agree with the page kinds, and the pages built so far
// take their titles, templates and colours from it.
#include "KorvantUI/objectdialogs/SharedPages.h"

#include "KorvantUI/objectdialogs/CControls.h"
#include "KorvantUI/objectdialogs/CEventCtlControls.h"
#include "platform/ui/UiApplication.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

TEST(SharedPages, EveryColouredPageIsOfItsKindAndTheOthersAreOfNone) {
    // Holds views, not copies, of the class names; insert reports false in second when a name is
    // already there, which shows up a duplicate.
    std::set<std::string_view> classes;
    for (const SharedPage& page : SharedPages::all()) {
        EXPECT_TRUE(classes.insert(page.pageClass).second) << page.pageClass << " twice";
        // Both sides may be empty: a page without a colour in the catalogue must also have no
        // kind, so the two tables cannot drift apart in either direction.
        EXPECT_EQ(BlockPageKinds::kindOfClass(page.pageClass), page.colourKind) << page.pageClass;
    }
    // An entry without a colour and a class name that is not in the catalogue give the same empty
    // result, so a caller cannot tell the two apart by the colour.
    const struct {
        const char* pageClass;
        std::optional<QColor> colour;
    } cases[] = {
        {"CControls", QColor(99, 184, 255)},
        {"CExitBehavior", QColor(64, 160, 255)},
        {"CFailuresList", QColor(255, 0, 0)},
        {"CCustomAttr", QColor(192, 192, 192)},
        {"CBrokerStatistics", QColor(173, 190, 203)},
        {"CBufferAttributes", QColor(178, 0, 255)},
        {"CBattery", QColor(238, 238, 0)},
        {"CGoodsAttr", std::nullopt},
        {"CEventCtlControls", std::nullopt},
        {"CNoSuchPage", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SharedPages::tabColor(c.pageClass), c.colour) << c.pageClass;
}

TEST(SharedPages, PagesTakeTheirTitleTemplateAndColourFromTheCatalogue) {
    // Qt widgets need an application object before the first of them is constructed.
    ASSERT_TRUE(UiApplication::ensure());
    CControls controls(1226);
    EXPECT_EQ(controls.windowTitle(), QStringLiteral("Controls"));
    EXPECT_EQ(controls.getTabColor(), std::optional<QColor>(QColor(99, 184, 255)));
    CEventCtlControls eventControls;
    const SharedPage* entry = SharedPages::find("CEventCtlControls");
    ASSERT_NE(entry, nullptr);
    // The qualified name picks the base class's templateId, whatever a derived class declares
    // under that name.
    EXPECT_EQ(eventControls.CBasePropertyPage::templateId(), entry->templateId);
    // Both pages carry the same title, but only CControls has a tab colour, so the entry has to be
    // found by class name and not by title.
    EXPECT_EQ(eventControls.windowTitle(), QStringLiteral("Controls"));
    EXPECT_EQ(eventControls.getTabColor(), std::nullopt);
    // An unknown class gives an empty title.
    EXPECT_TRUE(SharedPages::tabTitle("CNoSuchPage").isEmpty());
}

} // namespace
