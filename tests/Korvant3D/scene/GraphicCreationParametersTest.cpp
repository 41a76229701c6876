/*
 * Checks the text form of creation parameters: a kind letter, a version letter and the fields of
 * that kind, with six values for each material present, parted by semicolons.
 * readGraphicCreationParameters turns a string atom into the object for its kind, and writeText
 * puts an object back into text in the current version. The tests run texts through both, feed in
 * older, broken and altered ones, and compare objects with isEqual. Broken texts of a known kind
 * give no object and a report of the failed condition, while values of no known kind give neither.
 */
#include "Korvant3D/scene/GraphicCreationParameters.h"

#include "Korvant3D/scene/BoxCreationParameters.h"
#include "Korvant3D/scene/ExclusionAreaCreationParameters.h"
#include "Korvant3D/scene/FactoryWallsCreationParameters.h"
#include "Korvant3D/scene/FenceCreationParameters.h"
#include "Korvant3D/scene/PlatformCreationParameters.h"
#include "Korvant3D/scene/RackCreationParameters.h"
#include "Korvant3D/scene/StairsCreationParameters.h"
#include "platform/jt/JtStdException.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Each char is widened on its own, which is right for the ASCII texts used here but not for other
// UTF-8.
std::u16string wideText(const std::string& text) {
    return std::u16string(text.begin(), text.end());
}
std::string narrowText(const std::u16string& text) {
    return std::string(text.begin(), text.end());
}

JtRef<JtStringPropAtom> parametersAtom(const std::string& text) {
    return JtRef<JtStringPropAtom>(new JtStringPropAtom(JtString(wideText(text))));
}

std::string writtenText(const GraphicCreationParameters& parameters) {
    std::u16string text;
    parameters.writeText(text);
    return narrowText(text);
}

// The text read back and written again; empty when it is not read.
std::string rewrittenText(const std::string& text) {
    // The atom is a temporary that the helper's reference keeps only until the end of this
    // statement, so the object read must not depend on it afterwards.
    const JtRef<GraphicCreationParameters> read =
        readGraphicCreationParameters(parametersAtom(text).get());
    return read ? writtenText(*read) : std::string();
}

MaterialParameters testMaterial(std::uint32_t diffuse, double transparency = 0) {
    MaterialParameters m;
    m.diffuse = diffuse;
    m.ambient = 0x333333;
    m.specular = MaterialParameters::unset;
    m.emissive = 0;
    m.transparency = transparency;
    m.shininess = 0.25;
    return m;
}

// The order is diffuse, ambient, specular and emissive in hexadecimal, then transparency and
// shininess in decimal. The leading semicolon lets these be appended straight to the flags.
const std::string redText = ";ff;333333;ffffffff;0;0;0.25";
const std::string greenText = ";ff00;333333;ffffffff;0;0;0.25";
const std::string blueText = ";ff0000;333333;ffffffff;0;0;0.25";

TEST(GraphicCreationParameters, WritesEachKindInItsCurrentVersion) {
    // The flags before the materials say which ones follow. The fence's 57 is 1 and 8 for its
    // first and last material, 16 for mesh on and 32 for panes on. The platform's 2 stands for its
    // second material alone, and the walls' 7 for all three.
    const struct {
        JtRef<GraphicCreationParameters> parameters;
        std::string text;
    } cases[] = {
        {new BoxCreationParameters({2, 1.5, 0.8}), "B;A;2;1.5;0.8"},
        {new ExclusionAreaCreationParameters({3, 0.25}, u'C'), "E;A;3;0.25;C"},
        {new FenceCreationParameters({4, 0, 1.2}, true, true, testMaterial(0xFF), std::nullopt,
                                     std::nullopt, testMaterial(0xFF00)),
         "F;B;4;0;1.2;57" + redText + greenText},
        {new RackCreationParameters({2.7, 1.1, 2}, 3, 2, testMaterial(0xFF), std::nullopt, true),
         "R;B;1;2.7;1.1;2;3;2;1" + redText},
        {new StairsCreationParameters({1, 2.5}, std::nullopt, std::nullopt), "S;A;1;2.5;0"},
        {new PlatformCreationParameters({5, 3, 0.30000000000000004}, std::nullopt,
                                        testMaterial(0xFF0000)),
         "P;A;5;3;0.3;2" + blueText},
        {new FactoryWallsCreationParameters({10, 8, 4, 0.2}, testMaterial(0xFF),
                                            testMaterial(0xFF00), testMaterial(0xFF0000)),
         "W;A;10;8;4;0.2;7" + redText + greenText + blueText},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(writtenText(*c.parameters), c.text);
        // The platform's 0.30000000000000004 is written as 0.3, so a text can hold fewer digits
        // than the number had. What has to hold is that the text itself survives reading and
        // writing.
        EXPECT_EQ(rewrittenText(c.text), c.text) << "first text written differs from the second";
    }
}

TEST(GraphicCreationParameters, ReadsTheFieldsBack) {
    const JtRef<GraphicCreationParameters> read = readGraphicCreationParameters(
        parametersAtom("R;B;1;2.7;1.1;2;3;2;3" + redText + greenText).get());
    ASSERT_TRUE(read);
    ASSERT_EQ(read->kind(), u'R');
    const auto& rack = static_cast<const RackCreationParameters&>(*read);
    EXPECT_EQ(rack.bayMeasurements(), (std::array<double, 3>{2.7, 1.1, 2}));
    EXPECT_EQ(rack.baysPerBoard(), 3u);
    EXPECT_EQ(rack.boardCount(), 2u);
    EXPECT_TRUE(rack.minStructure());
    ASSERT_TRUE(rack.boardMaterial() && rack.postMaterial());
    EXPECT_EQ(rack.boardMaterial()->diffuse, 0xFFu);
    EXPECT_EQ(rack.postMaterial()->diffuse, 0xFF00u);
    EXPECT_EQ(rack.postMaterial()->ambient, 0x333333u);
    EXPECT_EQ(rack.postMaterial()->specular, MaterialParameters::unset);
    EXPECT_DOUBLE_EQ(rack.postMaterial()->shininess, 0.25);
    // The text has no field for this flag, so it is reading that sets it.
    EXPECT_TRUE(rack.boardMaterial()->overrideVertexColors);
    EXPECT_TRUE(rack.postMaterial()->overrideVertexColors);
}

TEST(GraphicCreationParameters, OlderVersionsAreReadAndWrittenInTheCurrentOne) {
    // Version A of the fence has three flag bits, for the mesh, profile and post materials.
    // Version B gives the value 2 to the pane material and moves the last two to 4 and 8, so 7
    // becomes 1 + 4 + 8, plus 16 for the mesh, which is 29. The rack gains a field for the minimal
    // structure after the version, which is 0 for old texts.
    const struct {
        std::string old;
        std::string current;
    } cases[] = {
        // Mesh, profile and post materials; mesh on, panes off.
        {"F;A;3;2;1.5;7" + redText + greenText + blueText,
         "F;B;3;2;1.5;29" + redText + greenText + blueText},
        {"F;A;3;2;1.5;0", "F;B;3;2;1.5;16"},
        {"R;A;2.7;1.1;2;3;2;2" + greenText, "R;B;0;2.7;1.1;2;3;2;2" + greenText},
    };
    for (const auto& c : cases)
        EXPECT_EQ(rewrittenText(c.old), c.current) << c.old;
    const JtRef<GraphicCreationParameters> fence =
        readGraphicCreationParameters(parametersAtom(cases[0].old).get());
    ASSERT_TRUE(fence);
    const auto& read = static_cast<const FenceCreationParameters&>(*fence);
    EXPECT_TRUE(read.mesh());
    EXPECT_FALSE(read.panes());
    EXPECT_FALSE(read.paneMaterial());
    // The second of the old materials must land on the profile, not on the panes, which hold that
    // place in version B.
    EXPECT_EQ(read.profileMaterial()->diffuse, 0xFF00u);
    EXPECT_EQ(read.version(), u'B');
}

TEST(GraphicCreationParameters, RefusesTextsOfAnotherForm) {
    // The reported conditions are compared word for word, so the wording of the checks is part of
    // what is tested. Each flag case uses the lowest bit outside the mask: 4 for the rack, 8 for
    // fence version A and the walls, 64 for fence version B.
    const struct {
        std::string text;
        std::string condition;
    } cases[] = {
        {"B;B;2;1.5;0.8", "m_version == 'A'"},
        {"F;C;2;1.5;0.8;0", "('A' <= m_version) && (m_version <= 'B')"},
        {"B:A;2;1.5;0.8", "string && (*string == L';')"},
        {"B;A", "string && (*string == L';')"},
        {"B", "string && (*string == L';')"},
        {"B;A;2;1.5", "swscanf(string, L\"%lf;%lf;%lf\", m_measurements.ptr(), "
                      "m_measurements.ptr() + 1, m_measurements.ptr() + 2) == 3"},
        {"E;A;2;1.5", "swscanf(string, L\"%lf;%lf;%c\", m_measurements.ptr(), "
                      "m_measurements.ptr() + 1, (wchar_t*)&m_design) == 3"},
        {"R;B;0;2.7;1.1;2;3;2;4", "(materialsFlags & ~0b11) == 0b00"},
        {"F;A;3;2;1.5;8", "(materialsFlags & ~0b111) == 0b000"},
        {"F;B;3;2;1.5;64", "(flags & ~0b111111) == 0b000000"},
        {"W;A;3;2;1.5;0.2;8", "(flags & ~0b111) == 0b000"},
        // A material named by the flag word but not written.
        {"S;A;1;2;1", "swscanf(string, L\"%lf;%lf;%u;%1023s\", m_measurements.ptr(), "
                      "m_measurements.ptr() + 1, &materialsFlags, buffer) == 4"},
        {"P;A;1;2;x;0", "swscanf(string, L\"%lf;%lf;%lf;%u;%1023s\", m_measurements.ptr(), "
                        "m_measurements.ptr() + 1, m_measurements.ptr() + 2, &materialsFlags, "
                        "buffer) == 5"},
        // Two materials named, the second one short.
        {"S;A;1;2;3" + redText + ";ff;0;0",
         "swscanf(string, L\"%x;%x;%x;%x;%lf;%lf\", &diffuseColor, "
         "&ambientColor, &specularColor, &emissiveColor, "
         "&transparency, &shininess) == 6"},
        // The first of two materials short: no rest for the second.
        {"S;A;1;2;3;ff;0;0;0;0", "numReadValues >= 6"},
    };
    for (const auto& c : cases) {
        // Each case starts with an empty report, so one left over from the case before cannot make
        // it pass.
        std::optional<Jt::StdException> failure;
        EXPECT_FALSE(readGraphicCreationParameters(parametersAtom(c.text).get(), &failure))
            << c.text;
        ASSERT_TRUE(failure.has_value()) << c.text;
        EXPECT_EQ(failure->condition(), c.condition) << c.text;
        EXPECT_EQ(failure->code(), 5);
    }
}

TEST(GraphicCreationParameters, GivesNothingWithoutReportForTextsOfNoKind) {
    const JtRef<JtPropAtom> notAString(new JtInt32PropAtom(1));
    // The values are an empty text, a text with an unknown kind letter, an atom of another type
    // and no atom at all. A caller can thus tell foreign data from damaged parameters.
    for (const JtRef<JtPropAtom>& value :
         {JtRef<JtPropAtom>(parametersAtom("")), JtRef<JtPropAtom>(parametersAtom("X;A;1")),
          notAString, JtRef<JtPropAtom>()}) {
        std::optional<Jt::StdException> failure;
        EXPECT_FALSE(readGraphicCreationParameters(value.get(), &failure));
        EXPECT_FALSE(failure.has_value());
    }
}

TEST(GraphicCreationParameters, CutOrChangedTextsAreReadOrRefusedWhole) {
    const std::string texts[] = {"F;B;4;0;1.2;57" + redText + greenText,
                                 "R;A;2.7;1.1;2;3;2;3" + redText + greenText,
                                 "W;A;10;8;4;0.2;7" + redText + greenText + blueText};
    // Every text is cut at every length, or has the one character there replaced. '\0' stands for
    // the cut, and the final length leaves the text whole.
    for (const std::string& text : texts)
        for (std::size_t length = 0; length <= text.size(); ++length)
            for (const char replacement : {'\0', ';', '9', 'x', '-'}) {
                std::string changed = text.substr(0, length);
                // At the full length there is no character to replace, and substr(length + 1)
                // would throw.
                if (replacement != '\0' && length < text.size())
                    changed += replacement + text.substr(length + 1);
                // The first round may give a text that differs from the changed one, since version
                // A is written as version B, for instance. Only the second round has to be stable.
                const std::string once = rewrittenText(changed);
                // What is read at all is read completely: its text reads back unchanged.
                if (!once.empty()) {
                    EXPECT_EQ(rewrittenText(once), once) << changed;
                }
            }
}

TEST(GraphicCreationParameters, MakesAStringAtomOfTheText) {
    const JtRef<BoxCreationParameters> box(new BoxCreationParameters({2, 1.5, 0.8}));
    const JtRef<JtStringPropAtom> atom = box->makePropertyAtom();
    ASSERT_TRUE(atom);
    EXPECT_EQ(atom->value().toUtf8(), "B;A;2;1.5;0.8");
    // The caller's reference is the only one, so the parameters keep none of their own.
    EXPECT_EQ(atom->useCount(), 1);
}

TEST(GraphicCreationParameters, ComparesWithinTheTolerances) {
    // Only the width, the panes and the transparency vary, so each inequality below has a single
    // cause.
    const auto fence = [](double width, bool panes, double transparency) {
        return JtRef<FenceCreationParameters>(new FenceCreationParameters(
            {width, 2, 1}, true, panes, testMaterial(0xFF, transparency), std::nullopt,
            std::nullopt, std::nullopt));
    };
    const JtRef<FenceCreationParameters> base = fence(3, false, 0.5);
    // Differences of 1e-7 in a measurement and 5e-7 in the transparency still count as equal,
    // whereas 1e-5 and 2e-6 do not.
    EXPECT_TRUE(base->isEqual(*fence(3 + 1e-7, false, 0.5 + 5e-7)));
    EXPECT_FALSE(base->isEqual(*fence(3 + 1e-5, false, 0.5)));
    EXPECT_FALSE(base->isEqual(*fence(3, false, 0.5 + 2e-6)));
    EXPECT_FALSE(base->isEqual(*fence(3, true, 0.5)));
    const JtRef<FenceCreationParameters> withoutMaterial(new FenceCreationParameters(
        {3, 2, 1}, true, false, std::nullopt, std::nullopt, std::nullopt, std::nullopt));
    EXPECT_FALSE(base->isEqual(*withoutMaterial));

    const auto rack = [](std::uint32_t bays, std::uint32_t boards, bool minimal) {
        return JtRef<RackCreationParameters>(new RackCreationParameters(
            {2.7, 1.1, 2}, bays, boards, std::nullopt, std::nullopt, minimal));
    };
    EXPECT_TRUE(rack(3, 2, true)->isEqual(*rack(3, 2, true)));
    EXPECT_FALSE(rack(3, 2, true)->isEqual(*rack(4, 2, true)));
    EXPECT_FALSE(rack(3, 2, true)->isEqual(*rack(3, 1, true)));
    EXPECT_FALSE(rack(3, 2, true)->isEqual(*rack(3, 2, false)));

    const JtRef<StairsCreationParameters> stairs(
        new StairsCreationParameters({1, 2}, std::nullopt, testMaterial(1)));
    EXPECT_TRUE(stairs->isEqual(*JtRef<StairsCreationParameters>(
        new StairsCreationParameters({1, 2 + 1e-7}, std::nullopt, testMaterial(1)))));
    // Colours get no tolerance: the neighbouring values 1 and 2 already differ.
    EXPECT_FALSE(stairs->isEqual(*JtRef<StairsCreationParameters>(
        new StairsCreationParameters({1, 2}, std::nullopt, testMaterial(2)))));
    const JtRef<FactoryWallsCreationParameters> walls(new FactoryWallsCreationParameters(
        {10, 8, 4, 0.2}, std::nullopt, std::nullopt, std::nullopt));
    // Only the fourth measurement differs, so it has to be compared too.
    EXPECT_FALSE(
        walls->isEqual(*JtRef<FactoryWallsCreationParameters>(new FactoryWallsCreationParameters(
            {10, 8, 4, 0.3}, std::nullopt, std::nullopt, std::nullopt))));

    const auto box = [](double depth) {
        return JtRef<BoxCreationParameters>(new BoxCreationParameters({2, depth, 0.5}));
    };
    EXPECT_TRUE(box(1)->isEqual(*box(1 + 1e-7)));
    EXPECT_FALSE(box(1)->isEqual(*box(1 + 1e-5)));
    const auto area = [](double height, char16_t design) {
        return JtRef<ExclusionAreaCreationParameters>(
            new ExclusionAreaCreationParameters({2, height}, design));
    };
    EXPECT_TRUE(area(1, u'B')->isEqual(*area(1, u'B')));
    EXPECT_FALSE(area(1, u'B')->isEqual(*area(1, u'C')));
    EXPECT_FALSE(area(1, u'B')->isEqual(*area(1.1, u'B')));
}

} // namespace
