// The printer a requested name means among those the system lists.
#include "KorvantCore/api/PrinterChoice.h"

#include <gtest/gtest.h>

namespace {

// A whole name is matched without regard to letter case. Failing that, the search is for the last
// name holding the request: "laser" is in entries 0 and 2, so 2 is picked.
TEST(PrinterChoice, AnExactNameWinsElseTheLastPrinterContainingIt) {
    const QStringList printers = {QStringLiteral("Office Laser"), QStringLiteral("office"),
                                  QStringLiteral("Lab Laser"), QStringLiteral("Plotter")};
    // The name has 450 characters, yet only requests of up to 399 can be found in it: 399 match in
    // either letter case, 400 do not. Changing the compared length moves the boundary between the
    // last two cases.
    const QString longName = QString(450, u'p');
    struct Case {
        const char* what;
        QStringList printers;
        QString requested;
        qsizetype picked;
    };
    const Case cases[] = {
        {"an exact name, letter case aside", printers, QStringLiteral("OFFICE"), 1},
        {"a part of one name", printers, QStringLiteral("plot"), 3},
        {"a part of two names: the last listed", printers, QStringLiteral("laser"), 2},
        {"no printer bears it", printers, QStringLiteral("Fax"), -1},
        {"no printers", {}, QStringLiteral("Office"), -1},
        {"a long name compared by its start", {longName}, QString(399, u'P'), 0},
        {"beyond the compared start", {longName}, QString(400, u'p'), -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(PrinterChoice::pick(c.printers, c.requested), c.picked);
    }
}

} // namespace
