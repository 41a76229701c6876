/*
 * Checks that a path's last extension, in any letter case, decides the input kind, and that the
 * kind alone then decides whether the file goes straight to JT.
 */
#include "Solvert/InputKinds.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct KindCase {
    std::string path;
    // An int, because the InputKind values are compared as plain numbers with what inputKindOf()
    // returns.
    int kind;
    bool straightToJt;
};

TEST(InputKindsTest, TheExtensionGivesTheKindAndItsRoadInAnyLetterCase) {
    // Extensions of one kind share one road: text X_T goes straight to JT while binary x_b does
    // not. A dot in a folder name, as in /m.step/part, gives no extension.
    const std::vector<KindCase> cases{
        {"/m/part.x_t", InputKind::textXt, true},
        {"/m/part.X_T", InputKind::textXt, true},
        {"/m/part.xmt_txt", InputKind::textXt, true},
        {"/m/part.igs", InputKind::iges, false},
        {"/m/part.IGES", InputKind::iges, false},
        {"/m/part.stp", InputKind::step, false},
        {"/m/Part.STEP", InputKind::step, false},
        {"/m/part.model", InputKind::catia4, false},
        {"/m/part.exp", InputKind::catia4, false},
        {"/m/part.x_b", InputKind::binaryXt, false},
        {"/m/part.xmt_bin", InputKind::binaryXt, false},
        {"/m/box.asm", InputKind::dravex, true},
        {"/m/box.par", InputKind::dravex, true},
        {"/m/box.PSM", InputKind::dravex, true},
        {"/m/tree.prodxml", InputKind::productXml, true},
        {"/m/tree.Prodxml", InputKind::productXml, true},
        // Only the last extension of the file's own name counts.
        {"/m/part.step.x_t", InputKind::textXt, true},
        {"/m/part.x_t.bak", InputKind::unknown, false},
        {"/m.step/part", InputKind::unknown, false},
        {"/m/part.dwg", InputKind::unknown, false},
        {"/m/x_t", InputKind::unknown, false},
        {"", InputKind::unknown, false},
    };
    for (const KindCase& c : cases) {
        EXPECT_EQ(inputKindOf(c.path), c.kind) << c.path;
        // The road is asked of the kind found, not of the expected one, so a wrong kind may fail
        // both checks.
        EXPECT_EQ(goesStraightToJt(inputKindOf(c.path)), c.straightToJt) << c.path;
    }
}

} // namespace
