// The list members that read and write list files, and the options of printing, of the text a
// list is written as and of its editor: which numbers, types and indexes a print shows, the
// separators and the time format, whether comments and void cells are shown.
#include "KorvantBase/TextConversion.h"
#include "KorvantCore/dataio/ListXmlFile.h"
#include "KorvantCore/lists/CellFormat.h"
#include "KorvantCore/lists/List.h"
#include "KorvantCore/lists/ListExcelExchange.h"
#include "KorvantCore/lists/ListFormat.h"
#include "KorvantCore/lists/ListMembers.h"
#include "KorvantCore/lists/ListTextFile.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/ModelFolderAccess.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/CommandLineOptions.h"
#include "KorvantCore/util/Console.h"
#include "KorvantCore/util/EncodedTextFile.h"
#include "KorvantCore/util/NameCompare.h"
#include "KorvantCore/util/ResMessage.h"

#include <array>
#include <filesystem>
#include <string_view>

namespace {

// A switch kept as a bit of the print options or of the display options.
struct OptionBit {
    std::int32_t id;
    std::uint8_t List::*byte;
    std::uint8_t bit;
};

// The names of the codes, by code: the field separator (0 unset), the time format.
constexpr std::array<const char*, 4> separatorNames = {"", "Tab", "Space", ";"};
constexpr std::array<const char*, 4> timeFormatNames = {"D:H:M:S", "H:M:S", "M:S", "S"};
constexpr const char* lineSeparatorName = "CR/LF";

// The code of a name, letter case aside; -1 for none. The unset separator has no name.
int codeOf(const std::array<const char*, 4>& names, const char* name, int first) {
    for (int code = first; code < static_cast<int>(names.size()); ++code)
        if (name && compareNamesNoCase(names[code], name) == 0)
            return code;
    return -1;
}

std::filesystem::path fileArgument(const MemberAccess& request) {
    return std::filesystem::path(
        std::u16string(BaseDLL::ConvertToUnicode(request.arguments[0]->getString())));
}

bool quietArgument(const MemberAccess& request) {
    return request.argumentCount > 1 && request.arguments[1]->getBoolean();
}

// The Excel members: file name, sheet (empty counts as none), NoDebugger.
std::string sheetArgument(const MemberAccess& request) {
    const char* sheet = request.argumentCount > 1 ? request.arguments[1]->getString() : nullptr;
    return sheet ? sheet : "";
}

bool excelQuietArgument(const MemberAccess& request) {
    return request.argumentCount > 2 && request.arguments[2]->getBoolean();
}

// The workbook formats of 2007 and later need the spreadsheet program's automation interface,
// which this system cannot reach; without the option "Nativeexcel" they are refused with the
// message of a program that cannot be started. Every other name is a BIFF8 workbook.
bool needsAutomation(const std::filesystem::path& path) {
    return CommandLineOptions::values().excelAutomation &&
           ListExcelExchange::namesOpenXmlWorkbook(path);
}

void refuseAutomation(TransientObject& result, bool quiet, std::uint32_t message) {
    consoleWriteLine("Could not start Excel and get the 'Excel.Application' object.", 1);
    if (quiet)
        result.setBoolean(false);
    else
        result.setError(message, ResMessage::loadUtf8(message).formatUtf8());
}

constexpr std::uint32_t invalidCodePageMessage = 8340;
constexpr std::uint8_t writablePermission = 1;

// The sheet of an export without a sheet argument.
constexpr const char* defaultSheetName = "Sheet1";

} // namespace

bool List::performFileMember(MemberAccess& request, std::int32_t id) {
    static constexpr OptionBit optionBits[] = {
        {ListMember::printRowNumber, &List::printFlags_, 0x01},
        {ListMember::printColumnNumber, &List::printFlags_, 0x02},
        {ListMember::printDataType, &List::printFlags_, 0x04},
        {ListMember::generateColumnWidth, &List::printFlags_, 0x10},
        {ListMember::repeatRowIndex, &List::printFlags_, 0x20},
        {ListMember::repeatColumnIndex, &List::printFlags_, 0x40},
        {ListMember::printInternalLists, &List::printFlags_, 0x80},
        {ListMember::showComment, &List::displayFlags_, List::showCommentFlag},
        {ListMember::showVoid, &List::displayFlags_, List::showVoidFlag},
    };
    TransientObject& result = *request.result;
    const bool assigning = request.mode == MemberAccess::assignment;
    for (const OptionBit& option : optionBits) {
        if (option.id != id)
            continue;
        std::uint8_t& byte = this->*option.byte;
        if (assigning) {
            byte = static_cast<std::uint8_t>(request.assigned->getBoolean() ? byte | option.bit
                                                                            : byte & ~option.bit);
            if (id == ListMember::showComment)
                relayoutEditors();
            else if (id == ListMember::showVoid)
                invalidateEditors();
        } else
            result.setBoolean((byte & option.bit) != 0);
        return true;
    }
    switch (id) {
    case ListMember::editorReadOnly:
    case ListMember::infoFlowReadOnly: {
        const bool editor = id == ListMember::editorReadOnly;
        if (!assigning) {
            const std::uint8_t permission = !format_ ? 0
                                            : editor ? format_->defaultPermission()
                                                     : format_->interfacePermission();
            // An editor permission never set leaves the list read-only to the user.
            result.setBoolean(editor ? permission != writablePermission
                                     : permission == CellFormat::readOnlyPermission);
            request.ownership = ownsFormat() ? 1 : 0;
            return true;
        }
        makeOwn(contentsPart);
        makeOwn(formatPart);
        const std::uint8_t permission =
            request.assigned->getBoolean() ? CellFormat::readOnlyPermission : writablePermission;
        if (editor) {
            format_->setDefaultPermission(permission);
            invalidateEditors();
        } else
            format_->setInterfacePermission(permission);
        return true;
    }
    case ListMember::showDataType:
    case ListMember::showRowIndex:
    case ListMember::showColumnIndex: {
        const std::uint8_t flag = id == ListMember::showDataType   ? ListFormat::showTypeFlag
                                  : id == ListMember::showRowIndex ? ListFormat::rowIndexFlag
                                                                   : ListFormat::columnIndexFlag;
        if (!assigning) {
            result.setBoolean(format_ && (format_->flags() & flag));
            request.ownership = ownsFormat() ? 1 : 0;
            return true;
        }
        const bool shown = request.assigned->getBoolean();
        if (id == ListMember::showDataType) {
            makeOwn(formatPart);
            format_->setFlags(static_cast<std::uint8_t>(shown ? format_->flags() | flag
                                                              : format_->flags() & ~flag));
            invalidateEditors();
        } else
            showIndex(id == ListMember::showColumnIndex, shown);
        return true;
    }
    case ListMember::readFile: {
        // A list file; text files are not read in this version, and the list file's error
        // stands for them. Files outside the model's folder only where it may reach the computer.
        const std::filesystem::path path = fileArgument(request);
        if (!ModelFolderAccess::refuseForMember(request, path) &&
            readListFile(path, &result, quietArgument(request)))
            notifyChanged(-1, -1, cellWriteKinds);
        return true;
    }
    case ListMember::writeFile: {
        const char* codePageText =
            request.argumentCount > 2 ? request.arguments[2]->getString() : "";
        const int codePage = codePageOfText(codePageText);
        if (codePage < 0)
            result.setErrorIdString(invalidCodePageMessage, codePageText ? codePageText : "");
        else if (!Interpreter::refuseComputerAccess(request))
            ListTextFile::save(*this, fileArgument(request).u16string().c_str(), codePage, &result,
                               quietArgument(request));
        return true;
    }
    case ListMember::writeObjectFile:
        if (!Interpreter::refuseComputerAccess(request))
            writeObjectFile(fileArgument(request), &result, quietArgument(request));
        return true;
    case ListMember::writeXMLFile:
        if (!Interpreter::refuseComputerAccess(request))
            ListXmlFile::writeFile(*this, fileArgument(request).string(), result,
                                   quietArgument(request));
        return true;
    case ListMember::readXMLFile: {
        // A model reads files outside its own folder only where it may reach the computer.
        const std::filesystem::path path = fileArgument(request);
        if (!ModelFolderAccess::refuseForMember(request, path))
            ListXmlFile::readFile(*this, path.string(), result, quietArgument(request));
        return true;
    }
    case ListMember::readXMLString: {
        const char* text = request.arguments[0]->getString();
        ListXmlFile::readText(*this, text ? text : "", result, quietArgument(request));
        return true;
    }
    case ListMember::readExcelFile: {
        const std::filesystem::path path = fileArgument(request);
        if (needsAutomation(path))
            refuseAutomation(result, excelQuietArgument(request), 8291);
        else if (!ModelFolderAccess::refuseForMember(request, path))
            ListExcelExchange::readExcelFile(*this, path, sheetArgument(request), &result,
                                             excelQuietArgument(request));
        return true;
    }
    case ListMember::writeExcelFile: {
        const std::filesystem::path path = fileArgument(request);
        std::string sheet = sheetArgument(request);
        if (Interpreter::refuseComputerAccess(request))
            return true;
        if (needsAutomation(path))
            refuseAutomation(result, excelQuietArgument(request), 8292);
        else
            ListExcelExchange::writeExcelFile(*this, path, sheet.empty() ? defaultSheetName : sheet,
                                              &result, excelQuietArgument(request));
        return true;
    }
    case ListMember::showStandardMenus:
    case ListMember::showToolbar:
        // Kept for old methods: always shown, a write changes nothing.
        if (!assigning)
            result.setBoolean(true);
        return true;
    case ListMember::lineSeparator:
        if (!assigning)
            result.setString(lineSeparatorName);
        return true;
    case ListMember::columnSeparator:
        if (!assigning) {
            result.setString(separatorNames[displayFlags_ & 3]);
        } else if (int code = codeOf(separatorNames, request.assigned->getString(), 1); code < 0) {
            result.setOutOfRangeError();
        } else {
            displayFlags_ = static_cast<std::uint8_t>((displayFlags_ & ~3) | code);
        }
        return true;
    case ListMember::decimalSeparator: {
        if (!assigning) {
            result.setString(decimalComma() ? "," : ".");
            return true;
        }
        const char* text = request.assigned->getString();
        if (text && (text == std::string_view(",") || text == std::string_view(".")))
            setDecimalComma(*text == ',');
        else
            result.setOutOfRangeError();
        return true;
    }
    case ListMember::timeFormat:
        if (!assigning) {
            result.setString(timeFormatNames[timeFormat()]);
        } else if (int code = codeOf(timeFormatNames, request.assigned->getString(), 0); code < 0) {
            result.setOutOfRangeError();
        } else {
            setTimeFormat(code);
        }
        return true;
    default:
        return false;
    }
}
