// A unit's printed description: its length in the length unit in effect and its booking point
// after the node's part.
#include "KorvantCore/registry/ClassKeywords.h"
#include "KorvantCore/startup/DocumentationPrinter.h"
#include "KorvantCore/startup/PredestSettings.h"
#include "KorvantCore/units/Piece.h"
#include "tests/KorvantCore/objects/NwObjRequest.h"
#include "tests/KorvantCore/startup/PrintedLines.h"
#include "tests/KorvantCore/units/UnitTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Texts = std::vector<std::string>;

class MatTokenDocumentationTest : public UnitTest {
protected:
    static std::vector<Texts> linesFrom(NwObj& object, const std::string& firstLabel) {
        return PrintedLines::describedFrom(object, firstLabel);
    }
};

TEST_F(MatTokenDocumentationTest, AUnitPrintsItsLengthInTheUnitInEffectAndItsBookingPoint) {
    Piece* part = pieceClass("Part");
    // The length is stored in metres, so one value of 2.5 has to print as "2.5m" and as "250cm".
    part->setDimensions(2.5, 1, 0.5);
    NwObjRequest bookingPoint("BookPntLRelative");
    ASSERT_TRUE(bookingPoint.real(0.25).assign(*part));
    const std::string length = std::string(ClassKeywords::text(196)) + ":";
    PredestSettings settings = PredestSettings::inEffect();
    const std::uint8_t kept = settings.lengthUnit;
    // Unit 1 prints metres and unit 2 centimetres. The booking point stays "0.25" in both cases,
    // as it is a share of the length.
    const struct {
        std::uint8_t unit;
        std::string text;
    } cases[] = {{1, "2.5m"}, {2, "250cm"}};
    for (const auto& item : cases) {
        settings.lengthUnit = item.unit;
        PredestSettings::applyModelSettings(settings);
        // Skipping digits and the point leaves the unit's name: "250cm" gives "cm". Checked before
        // the printed lines, it separates a unit that did not take effect from a wrongly printed
        // length.
        ASSERT_STREQ(PredestSettings::lengthUnitInEffect().name,
                     item.text.substr(item.text.find_first_not_of("0123456789.")).c_str());
        EXPECT_EQ(linesFrom(*part, length),
                  (std::vector<Texts>{{length, item.text},
                                      {DocumentationPrinter::labelWithColon(8967), "0.25"}}));
    }
    // The settings apply beyond this object, and the last case left centimetres in effect, so the
    // unit found at the start is put back.
    settings.lengthUnit = kept;
    PredestSettings::applyModelSettings(settings);
}

} // namespace
