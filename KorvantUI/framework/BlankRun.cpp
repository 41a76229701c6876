#include "KorvantUI/framework/BlankRun.h"

#include <QFontMetrics>

#include <algorithm>
#include <vector>

namespace {

constexpr char16_t blanks[] = {0x3000, 0x2003, 0x2007, 0x2002, 0x2004, 0x0020,
                               0x2005, 0x2008, 0x205F, 0x2006, 0x2009, 0x200A};

struct Blank {
    char16_t character;
    int width;
};

// Widest first, one blank of each width.
const std::vector<Blank>& blankTable(const QFont& font) {
    static const std::vector<Blank> table = [&font] {
        QFontMetrics metrics(font);
        std::vector<Blank> measured;
        for (char16_t character : blanks) {
            int width = metrics.horizontalAdvance(QChar(character));
            bool known = std::any_of(measured.begin(), measured.end(), [&](const Blank& b) {
                return b.width == width || b.character == character;
            });
            if (width > 0 && !known)
                measured.push_back({character, width});
        }
        std::sort(measured.begin(), measured.end(),
                  [](const Blank& a, const Blank& b) { return a.width > b.width; });
        return measured;
    }();
    return table;
}

} // namespace

QString BlankRun::ofWidth(const QFont& font, int width) {
    const std::vector<Blank>& table = blankTable(font);
    QString run;
    if (table.empty())
        return run;
    int rest = std::max(width, 0);
    for (const Blank& blank : table) {
        if (rest == 0)
            break;
        if (rest < table.back().width) {
            run += QChar(table.back().character);
            break;
        }
        run += QString(rest / blank.width, QChar(blank.character));
        rest %= blank.width;
    }
    return run;
}
