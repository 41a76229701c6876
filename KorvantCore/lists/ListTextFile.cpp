#include "KorvantCore/lists/ListTextFile.h"

#include "KorvantCore/lists/List.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/util/MsgArg.h"
#include "KorvantCore/util/ResMessage.h"
#include "KorvantCore/util/SmallBuffer.h"
#include "KorvantCore/util/TextFileWriter.h"
#include "platform/paths/FileReplacement.h"

#include <filesystem>
#include <string>
#include <string_view>

bool ListTextFile::save(List& list, const char16_t* path, int codePage, TransientObject* result,
                        bool quiet) {
    // An existing file is replaced only once the new text is complete, so that a write that
    // fails leaves it as it was.
    FileReplacement replacement{std::filesystem::path(path)};
    TextFileWriter writer(replacement.temporary().u16string().c_str(), u"w", codePage);
    if (!writer.open())
        return List::failFileOperation(result, quiet, cannotOpenMessage,
                                       ResMessage::load(cannotOpenMessage).addLastErrorText(path));
    bool complete = true;
    std::string line;
    const std::int32_t columns = list.columnExtent() - 1;
    const std::int32_t rows = list.rowExtent();
    for (std::int32_t row = 0; row < rows; ++row) {
        line.clear();
        for (std::int32_t column = 0; column <= columns; ++column) {
            if (column > 0)
                line += '\t';
            List::CellText record{column, row};
            TransientObject value;
            list.getCellText(record, false, value);
            if (record.text)
                line += record.text;
        }
        line += '\n';
        complete = writer.writeUtf8(line.c_str()) && complete;
    }
    // A full disk often shows only when the buffered rest goes out.
    complete = writer.close() && complete;
    complete = complete && replacement.commit();
    if (!complete)
        return List::failFileOperation(result, quiet, cannotWriteMessage,
                                       ResMessage::load(cannotWriteMessage));
    if (result)
        result->setBoolean(true);
    return true;
}

bool ListTextFile::read(List& list, const char16_t* path, int codePage) {
    TextFileWriter reader(path, u"r", codePage);
    SmallBuffer text;
    if (!reader.open() || !reader.readAll(text, false)) {
        ResMessage::load(cannotOpenMessage).addLastErrorText(path).showError();
        return false;
    }
    std::string_view rest(text.getData(), text.getLength());
    std::string field;
    for (std::int32_t row = 0; !rest.empty(); ++row) {
        const std::size_t end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        for (std::int32_t column = 0;; ++column) {
            const std::size_t tab = line.find('\t');
            field.assign(line.substr(0, tab));
            // Fields beyond a fixed column or row count have no cell to go to and are dropped.
            // A refused cell (a row a sequence cannot reach after a blank line, a duplicate
            // name) ends the reading at its line, so that one error names where the file is wrong.
            if (!field.empty() && !list.exceedsFixedSize(column, row) &&
                !list.setCellText({column, row, field.c_str()}, false, false)) {
                ResMessage::loadUtf8With2(
                    lineErrorMessage, MsgArg::fromInt(row + 1),
                    MsgArg::fromString(loadResourceStringUtf8(cannotReadMessage)))
                    .showErrorUtf8();
                return false;
            }
            if (tab == std::string_view::npos)
                break;
            line.remove_prefix(tab + 1);
        }
    }
    return true;
}
