// Finding the placeholder at the caret of a report description and reading its fields.
#include "KorvantUI/objectdialogs/pages/ReportPlaceholder.h"

#include <gtest/gtest.h>

namespace {

TEST(ReportPlaceholderTest, ThePlaceholderIsFoundBackFromTheCaretWithinItsLine) {
    // start is the offset of the opening bracket and end the one behind the last character. In the
    // first row the brackets stand at 3 and 14, so end is 15. A caret directly before the bracket
    // still finds it, one character further left does not. The first closing bracket ends the
    // placeholder, and without one it runs to the end of the text. Offsets count QString units, so
    // the ä in "Stätion_2" is one.
    const struct {
        const char* text;
        int caret;
        bool found;
        int start, end;
        const char* path;
        bool image;
    } cases[] = {
        {"ab [Drain, \"x\"] cd", 6, true, 3, 15, "Drain", false},
        {"ab [Drain, \"x\"] cd", 3, true, 3, 15, "Drain", false},
        {"ab [Drain] cd", 2, false, 0, 0, "", false},
        {"[a]\nxy", 5, false, 0, 0, "", false},
        {"[!.Models.Frame.Station, \"Busy\", 40%]", 10, true, 0, 37, ".Models.Frame.Station", true},
        {"[!]", 1, true, 0, 3, "]", true},
        {"[! x]", 1, true, 0, 5, " x", true},
        {"[Stätion_2 rest", 4, true, 0, 15, "Stätion_2", false},
        {"[Drain stop] later]", 2, true, 0, 12, "Drain", false},
        {"[Drain] x [Buffer", 12, true, 10, 17, "Buffer", false},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        const std::optional<ReportPlaceholder> found = ReportPlaceholder::find(text, c.caret);
        // Fatal on a mismatch, because the lines below read the fields of the result.
        ASSERT_EQ(found.has_value(), c.found) << c.text;
        if (!found)
            continue;
        EXPECT_EQ(found->start, c.start) << c.text;
        EXPECT_EQ(found->end, c.end) << c.text;
        EXPECT_EQ(found->path, QString::fromUtf8(c.path)) << c.text;
        // An image is expected only together with a path. The found rows here all have one, so the
        // column alone decides.
        EXPECT_EQ(found->image, c.image && !found->path.isEmpty()) << c.text;
    }
}

TEST(ReportPlaceholderTest, OptionsAndIconNameAreTheFieldsWithoutBlanks) {
    // The blanks round the commas are there to be dropped. Path and icon name are fields 0 and 1,
    // so the options of an image start at field 2.
    const QString text = QStringLiteral("x [!Station ,  \"Busy\" , \"Now\",30 , *] y");
    const std::optional<ReportPlaceholder> found = ReportPlaceholder::find(text, 5);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->iconName(text), QStringLiteral("Busy"));
    // Options keep their quotes, unlike the icon name.
    EXPECT_EQ(found->options(text, 2), (QStringList{"\"Now\"", "30", "*"}));
    // A first field beyond the last one gives an empty list, not an error.
    EXPECT_EQ(found->options(text, 9), QStringList());
    // An object's options start at field 1 already, as it has no icon name. The line break cuts
    // the list off, so "next" and "line" are not among them.
    const QString object = QStringLiteral("[Chart, \"Sales\", 120\nnext, line]");
    const std::optional<ReportPlaceholder> chart = ReportPlaceholder::find(object, 2);
    ASSERT_TRUE(chart);
    EXPECT_EQ(chart->options(object, 1), (QStringList{"\"Sales\"", "120"})) << "up to the line end";
    EXPECT_FALSE(chart->isSelf());
    EXPECT_TRUE(ReportPlaceholder::find(QStringLiteral("[SELF]"), 1)->isSelf());
}

} // namespace
