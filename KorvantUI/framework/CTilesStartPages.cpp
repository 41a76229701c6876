/*
 * Builds the HTML of the examples and videos pages and reads back the links that HTML contains.
 * html() walks the page's table, keeps the entries whose file is found and writes each one's table
 * index into its link. parseLink() turns such an address back into a page and an index, and path()
 * maps those two to a file. Nothing is stored between the calls, so the index and the link
 * prefixes are all that ties the two directions together.
 */
#include "KorvantUI/framework/CTilesStartPages.h"

#include "KorvantUI/framework/CLastLoadedModelTile.h"
#include "KorvantUI/framework/CTilesStartWindow.h"
#include "platform/ui/QtText.h"

#include <QString>

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace {

// The position in the table is the number in the entry's link. parseLink reads a single digit, so
// a table of more than ten entries would need a change there too.
constexpr std::array<CTilesStartPages::Entry, CTilesStartPages::entryCount> exampleEntries{{
    {u"FlowShop.tolv", 35700},
    {u"Assembly.tolv", 35701},
    {u"Failures.tolv", 35702},
    {u"Vehicles.tolv", 35703},
    {u"Conveyors.tolv", 35704},
    {u"Workers.tolv", 35705},
    {u"Fluids.tolv", 35706},
    {u"Methods.tolv", 35707},
}};

constexpr std::array<CTilesStartPages::Entry, CTilesStartPages::entryCount> videoEntries{{
    {u"GettingStarted.mp4", 35710},
    {u"FirstModel.mp4", 35711},
    {u"Statistics.mp4", 35712},
    {u"Failures.mp4", 35713},
    {u"Transport.mp4", 35714},
    {u"Workers.mp4", 35715},
    {u"Methods.mp4", 35716},
    {u"Experiments.mp4", 35717},
}};

// A network path counts as present without any look at the disk. For other paths the error_code
// overload keeps a failing look-up from throwing; such a file counts as absent.
bool startPageFilePresent(const std::u16string& path) {
    std::error_code error;
    return CLastLoadedModelTile::isNetworkPath(path) ||
           std::filesystem::exists(std::filesystem::path(path), error);
}

// Folds only A to Z, and only in the text, so the prefix must be given in lower case.
bool startsWithIgnoringCase(const std::u16string& text, std::u16string_view prefix) {
    if (text.size() < prefix.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        char16_t c = text[i];
        if (c >= u'A' && c <= u'Z')
            c = static_cast<char16_t>(c + (u'a' - u'A'));
        if (c != prefix[i])
            return false;
    }
    return true;
}

constexpr const char* startPageHead =
    "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\">"
    "<meta http-equiv=\"X-UA-Compatible\" content=\"IE=edge\"><title>Start Page</title>"
    "<style>body{font-family:'Segoe UI';font-size:10pt;background-color:#ebf0f5}"
    "table{border:1px solid #adbecb;background-color:#ebf0f5;box-shadow:3px 3px 6px #adbecb}"
    "td{padding:6px;vertical-align:top}a{text-decoration:none}</style></head><body>";

} // namespace

const std::array<CTilesStartPages::Entry, CTilesStartPages::entryCount>&
CTilesStartPages::entries(Page page) {
    return page == Page::examples ? exampleEntries : videoEntries;
}

std::u16string CTilesStartPages::folder(Page page, const std::u16string& applicationDirectory) {
    return applicationDirectory + (page == Page::examples ? u"Examples/" : u"Help/Videos/");
}

std::u16string CTilesStartPages::path(Page page, std::size_t index,
                                      const std::u16string& applicationDirectory) {
    // at() throws std::out_of_range for an index of entryCount or more.
    return folder(page, applicationDirectory) + entries(page).at(index).file;
}

std::string CTilesStartPages::html(Page page, const std::u16string& applicationDirectory,
                                   double scale) {
    const bool examples = page == Page::examples;
    char heading[32];
    // Gives "#647887". Each number must be at least 16, since %x writes smaller ones with one
    // digit and the colour would come out too short.
    std::snprintf(heading, sizeof heading, "#%x%x%x", 100, 120, 135);
    QString text =
        QString::fromUtf8(startPageHead) + QStringLiteral("<h3 style=\"background-color:") +
        QString::fromLatin1(heading) + QStringLiteral(";color:white;text-align:center\">&nbsp;") +
        CTilesStartWindow::text(examples ? examplesCaption : videosCaption).toHtmlEscaped() +
        QStringLiteral("</h3>\n<table>\n");
    const QString link = examples ? QStringLiteral("OpenModel:") : QStringLiteral("OpenVideo:");
    const int thumbnailWidth = static_cast<int>((examples ? 42 : 32) * scale);
    const int titleWidth = static_cast<int>(169 * scale);
    int rows = 0;
    for (std::size_t i = 0; i < entryCount; ++i) {
        // A skipped entry does not renumber the others: when entry 0 is absent, the first row
        // still links to index 1.
        if (!startPageFilePresent(path(page, i, applicationDirectory)))
            continue;
        const QString entry = CTilesStartWindow::text(entries(page)[i].text);
        // Without a line break this is -1; left(-1) then returns the whole text as the title and
        // the description stays empty.
        const qsizetype lineBreak = entry.indexOf(QLatin1Char('\n'));
        const QString title = entry.left(lineBreak).toHtmlEscaped();
        const QString description =
            lineBreak < 0 ? QString() : entry.mid(lineBreak + 1).toHtmlEscaped();
        const QString target = link + QString::number(i);
        // Each single arg() fills the lowest marker left, both places of "%2" at once. Title and
        // description go in through one call, so a "%5" inside the title is not taken for a
        // marker.
        text +=
            QStringLiteral("<tr><td width=\"%1\"><a href=\"%2\">&#9654;</a></td>"
                           "<td width=\"%3\"><a href=\"%2\"><b>%4</b></a></td><td>%5</td></tr>\n")
                .arg(thumbnailWidth)
                .arg(target)
                .arg(titleWidth)
                .arg(title, description);
        ++rows;
    }
    text += QStringLiteral("</table>\n");
    // The folder is put in before escaping, so special characters in its name are escaped as well.
    if (rows == 0)
        text += QStringLiteral("<p>") +
                CTilesStartWindow::text(examples ? noExamplesText : noVideosText)
                    .replace(QLatin1Char('%'), toQString(folder(page, applicationDirectory)))
                    .toHtmlEscaped() +
                QStringLiteral("</p>\n");
    text += QStringLiteral("</body></html>\n");
    return text.toStdString();
}

std::optional<CTilesStartPages::Link> CTilesStartPages::parseLink(const std::u16string& address) {
    static constexpr std::u16string_view openModel = u"openmodel:";
    static constexpr std::u16string_view openVideo = u"openvideo:";
    Link link{};
    std::size_t prefix = 0;
    if (startsWithIgnoringCase(address, openModel)) {
        link.page = Page::examples;
        prefix = openModel.size();
    } else if (startsWithIgnoringCase(address, openVideo)) {
        link.page = Page::videos;
        prefix = openVideo.size();
    } else {
        return std::nullopt;
    }
    const std::u16string number = address.substr(prefix);
    // Exactly one digit from 0 to 7 counts: "openmodel:3" gives index 3, while "openmodel:9" and
    // "openmodel:12" give a link without an index. The caller can thus tell a bad link of these
    // pages from a foreign address.
    if (number.size() == 1 && number[0] >= u'0' &&
        static_cast<std::size_t>(number[0] - u'0') < entryCount)
        link.index = static_cast<std::size_t>(number[0] - u'0');
    return link;
}
