/*
 * Writes a list as an HTML figure with a table and hands the text to a script as the result of a
 * member call. The member turns the script's arguments into texts, write checks them and picks
 * rows and columns, and a TableWriter appends the markup to a shared buffer in the order open,
 * columns, rows, close. The checks come before the first append, so a refused call leaves the
 * buffer as it was. Colours are stated once on the table tag, and a cell repeats them only where
 * its own differ.
 */
#include "KorvantCore/lists/ListHtmlTable.h"

#include "KorvantCore/lists/CellFormat.h"
#include "KorvantCore/lists/List.h"
#include "KorvantCore/lists/ListColours.h"
#include "KorvantCore/lists/ListFormat.h"
#include "KorvantCore/lists/ListTypeUnit.h"
#include "KorvantCore/objects/NwObj.h"
#include "KorvantCore/registry/ZYQ_TableStringEntry.h"
#include "KorvantCore/reports/HtmlTextBuffer.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/util/MsgArg.h"

#include <cmath>
#include <limits>
#include <string_view>
#include <utility>

namespace {

// The writer's first guess of the text's size.
constexpr std::size_t initialCapacity = 240;

constexpr std::uint8_t leftAlignment = 1;
constexpr std::uint8_t rightAlignment = 2;
constexpr std::uint8_t centredAlignment = 3;

// A cell text of this form is HTML the model writes itself, taken without the marks.
bool isRawHtml(std::string_view text) {
    // Four characters are the least that hold both marks, so content can cut two from each end:
    // "<<<b>x</b>>>" becomes "<b>x</b>", and "<<>>" becomes empty.
    return text.size() >= 4 && text.starts_with("<<") && text.ends_with(">>");
}

// The unit of the type, or of the list-wide type when the type has none.
const char* unitOr(std::uint8_t dataType, std::uint8_t listWide) {
    // The result may still be null, when the list-wide type has no unit either.
    const char* unit = ListTypeUnit::of(dataType);
    return unit ? unit : ListTypeUnit::of(listWide);
}

class TableWriter {
public:
    // Holds references to the list, format and buffer, so it must not outlive them. The two
    // default colours are read once, and open and cell both compare against these copies.
    TableWriter(List& list, ListFormat& format, HtmlTextBuffer& html)
        : list_(list), format_(format), html_(html), font_(format.defaultFontColour()),
          field_(format.defaultFieldColour()) {}

    void open() {
        html_.append("<figure>\n<table class=\"")
            .append(list_.isTwoDimensional() ? "List2D" : "List");
        const bool ownFont = font_ != ListColours::windowTextColour();
        const bool ownField = field_ != ListColours::windowColour();
        if (ownFont || ownField) {
            // Each added attribute begins by closing the quote of the one before it, and the final
            // "\">" closes whichever came last. The class attribute is therefore left open above,
            // whether or not a style or title follows.
            html_.append("\" style=\"");
            if (ownFont)
                html_.append("color: ").appendHexColor(font_);
            if (ownField)
                html_.append(ownFont ? "; background-color: " : "background-color: ")
                    .appendHexColor(field_);
        }
        // Needed only as an argument of viewedList; its contents are not used here.
        std::vector<std::pair<std::int32_t, std::int32_t>> cells;
        if (HtmlTextBuffer::linksEnabled())
            if (const NwObj* owner = list_.viewedList(cells)->owner())
                html_.append("\" title=\"").appendEscaped(owner->getPath().value_or(""));
        html_.append("\">\n");
    }

    void columns(const std::vector<std::int32_t>& shown) {
        html_.append("<colgroup>");
        // One col element per shown column, with repeats, to match the cells that row writes.
        for (std::size_t count = shown.size(); count > 0; --count)
            html_.append("<col/>");
        html_.append("</colgroup>\n");
    }

    void row(std::int32_t row, const std::vector<std::int32_t>& shown) {
        // Row 0 makes up the whole thead, while row 1 opens the tbody for itself and the rows
        // after it. As a table without header starts at row 1, the tbody opens there too.
        html_.append(row == 0 ? "<thead>\n<tr>\n" : row == 1 ? "<tbody>\n<tr>\n" : "<tr>\n");
        for (std::int32_t column : shown)
            cell(column, row);
        html_.append(row == 0 ? "\n</tr>\n</thead>\n" : "\n</tr>\n");
    }

    void close(const std::string& caption) {
        html_.append("</tbody>\n</table>\n");
        html_.appendFigureCaption(caption);
        html_.append("</figure>\n");
    }

private:
    void cell(std::int32_t column, std::int32_t row) {
        CellFormat format;
        list_.getFormat(format, column, row);
        const bool header = row == 0 || column == 0;
        const bool ownFont = format.fontColour != font_;
        const bool ownField = format.fieldColour != field_;
        html_.append(header ? "<th" : "<td");
        // A header cell states its alignment even when it is left, because browsers centre th by
        // default. A left-aligned td in the table's colours needs no style at all.
        if (ownFont || ownField || format.justification != leftAlignment || header) {
            html_.append(" style=\"");
            if (ownFont)
                html_.append("color:").appendHexColor(format.fontColour);
            if (ownField)
                html_.append(ownFont ? "; background-color:" : "background-color:")
                    .appendHexColor(format.fieldColour);
            // An alignment that is neither right nor centred is written as left.
            html_.append(ownFont || ownField ? "; text-align:" : "text-align:")
                .append(format.justification == rightAlignment     ? "right"
                        : format.justification == centredAlignment ? "center"
                                                                   : "left")
                .append("\"");
        }
        html_.append(">");
        content(column, row);
        html_.append(header ? "</th>" : "</td>");
    }

    // The value's kind is asked first: an object path becomes a link whatever its text looks like.
    // Then comes the model's own HTML, which is copied as it stands, and any other text is
    // escaped.
    void content(std::int32_t column, std::int32_t row) {
        List::CellText record{column, row};
        TransientObject value;
        list_.getCellText(record, false, value);
        const std::string_view text = record.text ? record.text : "";
        if (value.getKind() == TransientObject::kindPathVar)
            html_.appendObjectLink(list_.objectNamedBy(value), text);
        else if (isRawHtml(text))
            html_.append(text.substr(2, text.size() - 4));
        else
            html_.appendEscaped(text);
        // Units belong to the header row, and a header cell without text gets none.
        if (row != 0 || text.empty())
            return;
        const std::uint8_t listWide = format_.defaultType();
        // The first unit is that of the header cell's own type and follows the text on the same
        // line; the second is that of the column's data and goes on a line of its own. Both fall
        // back to the list-wide type, so a header can read "Time [unit]" with another "[unit]"
        // below.
        if (const char* unit = unitOr(format_.getCellType(column, 0).dataType, listWide))
            html_.append(" [").appendEscaped(unit).append("]");
        if (const char* unit = unitOr(format_.getColumnDataType(column), listWide))
            html_.append("<br>[").appendEscaped(unit).append("]");
    }

    List& list_;
    ListFormat& format_;
    HtmlTextBuffer& html_;
    std::uint32_t font_;
    std::uint32_t field_;
};

// An argument's text: a string, or a whole number in the 32-bit range in decimal.
bool argumentText(const TransientObject& value, std::string& text) {
    if (value.getKind() == TransientObject::kindString) {
        text = value.getString() ? value.getString() : "";
        return true;
    }
    if (value.getKind() == TransientObject::kindInteger) {
        text = std::to_string(value.getInteger());
        return true;
    }
    if (value.getKind() != TransientObject::kindReal)
        return false;
    // NaN fails the first comparison, as it differs even from its own floor, and infinities fail
    // the range tests. The range is tested before the cast, which is undefined for a double
    // outside it. So 3.0 gives "3", while 2.5 is refused.
    const double number = value.getNumber();
    if (number != std::floor(number) || number < std::numeric_limits<std::int32_t>::min() ||
        number > std::numeric_limits<std::int32_t>::max())
        return false;
    text = std::to_string(static_cast<std::int32_t>(number));
    return true;
}

} // namespace

// Returns 0 or a message number. A list without a format or without rows to show also returns 0
// with nothing appended, which the member passes on as an empty string.
std::uint32_t ListHtmlTable::write(List& list, HtmlTextBuffer& html,
                                   const std::vector<std::string>& arguments) {
    if (!arguments.empty() && !list.isTwoDimensional())
        return List::tooManyParametersMessage;
    ListFormat* format = list.format();
    if (!format)
        return 0;
    // Row 0 is written only if the format shows the column index; otherwise a list whose last used
    // row is 0 has nothing to show.
    const std::int32_t firstRow = format->hasColumnIndex() ? 0 : 1;
    const std::int32_t lastRow = list.lastUsedRow();
    if (lastRow < firstRow)
        return 0;
    std::vector<std::int32_t> shown;
    if (std::uint32_t message = list.selectHtmlColumns(arguments, shown))
        return message;
    // The first argument is the caption unless it reads as a selection. An empty or invalid one
    // has already made selectHtmlColumns return a message.
    const std::string caption =
        !arguments.empty() && !List::isHtmlColumnSelection(arguments.front()) ? arguments.front()
                                                                              : std::string();
    TableWriter table(list, *format, html);
    table.open();
    table.columns(shown);
    for (std::int32_t row = firstRow; row <= lastRow; ++row)
        table.row(row, shown);
    table.close(caption);
    return 0;
}

void ListHtmlTable::member(List& list, MemberAccess& request) {
    TransientObject& result = *request.result;
    const char* name = request.name ? request.name->getText() : "";
    std::vector<std::string> arguments(static_cast<std::size_t>(request.argumentCount));
    // The first argument that is neither a string nor a whole number ends the call; the error
    // counts positions from 1, hence index + 1.
    for (std::int32_t index = 0; index < request.argumentCount; ++index)
        if (!argumentText(*request.arguments[index], arguments[static_cast<std::size_t>(index)])) {
            result.setErrorIdArgs4(incompatibleTypesMessage, MsgArg::fromString(name),
                                   MsgArg::fromInt(index + 1), MsgArg::fromString("integer"),
                                   MsgArg::fromString("string"));
            return;
        }
    HtmlTextBuffer html;
    html.reserve(initialCapacity);
    const std::uint32_t message = write(list, html, arguments);
    // This message takes the list's path as its argument, the others go out by number alone. The
    // buffer's text becomes the result only when write returned 0.
    if (message == List::unknownIndexInMessage)
        result.setErrorIdArg(message, MsgArg::fromString(list.getPath().value_or("").c_str()));
    else if (message != 0)
        result.setErrorId(message);
    else
        result.setString(html.text().c_str());
}
