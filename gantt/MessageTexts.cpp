#include "gantt/MessageTexts.h"

#include "gantt/GanttStrings.h"
#include "gantt/MessageTable.h"
#include "platform/ui/MessageBoxWindow.h"
#include "platform/ui/UiApplication.h"

#include <QString>

#include <algorithm>
#include <cstdio>
#include <iostream>

namespace gantt {

namespace {

int column = MessageTexts::german;

std::u16string utf16(std::string_view text) {
    const QString wide = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    return std::u16string(reinterpret_cast<const char16_t*>(wide.utf16()),
                          static_cast<std::size_t>(wide.size()));
}

// One conversion with its flags, width and precision, written with the argument when its kind
// fits; false when it does not.
bool formatOne(std::string conversionText, char conversion, const MessageArgument& argument,
               std::string& out) {
    char buffer[512];
    int written = -1;
    switch (conversion) {
    case 'd':
    case 'i':
    case 'u':
    case 'x':
    case 'c':
        if (const long long* value = std::get_if<long long>(&argument)) {
            conversionText += conversion == 'c' ? "c" : std::string("ll") + conversion;
            written =
                conversion == 'c'
                    ? std::snprintf(buffer, sizeof buffer, conversionText.c_str(), int(*value))
                    : std::snprintf(buffer, sizeof buffer, conversionText.c_str(), *value);
        }
        break;
    case 'f':
    case 'g':
    case 'e':
        if (const double* value = std::get_if<double>(&argument)) {
            conversionText += conversion;
            written = std::snprintf(buffer, sizeof buffer, conversionText.c_str(), *value);
        } else if (const long long* whole = std::get_if<long long>(&argument)) {
            conversionText += conversion;
            written = std::snprintf(buffer, sizeof buffer, conversionText.c_str(), double(*whole));
        }
        break;
    case 's':
    case 'S':
        if (const std::string_view* text = std::get_if<std::string_view>(&argument)) {
            const std::string value(*text);
            conversionText += 's';
            const int length = std::snprintf(nullptr, 0, conversionText.c_str(), value.c_str());
            if (length < 0)
                return false;
            std::string formatted(static_cast<std::size_t>(length) + 1, '\0');
            std::snprintf(formatted.data(), formatted.size(), conversionText.c_str(),
                          value.c_str());
            formatted.pop_back();
            out += formatted;
            return true;
        }
        break;
    default:
        break;
    }
    if (written < 0)
        return false;
    out.append(buffer, std::min<std::size_t>(static_cast<std::size_t>(written), sizeof buffer - 1));
    return true;
}

} // namespace

std::string formatMessage(std::string_view format,
                          std::initializer_list<MessageArgument> arguments) {
    std::string out;
    const MessageArgument* next = arguments.begin();
    std::size_t at = 0;
    while (at < format.size()) {
        const char c = format[at];
        if (c != '%') {
            out += c;
            ++at;
            continue;
        }
        if (at + 1 < format.size() && format[at + 1] == '%') {
            out += '%';
            at += 2;
            continue;
        }
        // Flags, a width and a precision of at most a few digits, then the conversion.
        std::size_t end = at + 1;
        while (end < format.size() &&
               std::string_view("-+ 0#").find(format[end]) != std::string_view::npos)
            ++end;
        std::size_t digits = 0;
        while (end < format.size() &&
               ((format[end] >= '0' && format[end] <= '9') || format[end] == '.') && digits < 6) {
            ++end;
            ++digits;
        }
        if (end >= format.size()) {
            out.append(format.substr(at));
            break;
        }
        const std::string conversionText(format.substr(at, end - at));
        const char conversion = format[end];
        // Arguments are taken in order; one of the wrong kind is used up all the same.
        if (next == arguments.end() || !formatOne(conversionText, conversion, *next++, out))
            out.append(format.substr(at, end + 1 - at));
        at = end + 1;
    }
    return out;
}

void MessageTexts::setMessageColumn(int value) {
    column = value;
}

int MessageTexts::messageColumn() {
    return column;
}

std::string MessageTexts::messageText(std::string_view key,
                                      std::initializer_list<MessageArgument> arguments) {
    for (const MessageRow& row : messageTable()) {
        if (key != row.key)
            continue;
        const char* text = column == english ? row.english : (row.german ? row.german : row.key);
        return formatMessage(text, arguments);
    }
    std::cerr << "convertMessage: unbekannter Key \"" << key << "\"\n";
    return std::string(key);
}

namespace {

MessageTexts::BoxAnswerer& boxAnswerer() {
    static MessageTexts::BoxAnswerer answerer;
    return answerer;
}

// The button a box of the type gives without a user: OK in a box with OK alone, No for Yes/No,
// Ignore for Abort/Retry/Ignore, else Cancel (also for Yes/No/Cancel, where No still acts:
// "Projekt sichern?" closes the chart unsaved).
int unattendedAnswer(std::uint32_t type) {
    switch (type & 0xF) {
    case MessageBoxWindow::ok:
        return MessageBoxWindow::idOk;
    case MessageBoxWindow::yesNo:
        return MessageBoxWindow::idNo;
    case MessageBoxWindow::abortRetryIgnore:
        return MessageBoxWindow::idIgnore;
    default:
        return MessageBoxWindow::idCancel;
    }
}

} // namespace

void MessageTexts::setBoxAnswerer(BoxAnswerer answerer) {
    boxAnswerer() = std::move(answerer);
}

int MessageTexts::messageBox(std::string_view text, std::string_view caption, std::uint32_t type) {
    if (const BoxAnswerer& answerer = boxAnswerer())
        return answerer(caption, text, type);
    if (!UiApplication::reachesScreen()) {
        std::cerr << caption << ": " << text << '\n';
        return unattendedAnswer(type);
    }
    return MessageBoxWindow::show(utf16(caption), utf16(text), type, {}, nullptr);
}

int MessageTexts::showConvertedMessage(std::string_view key,
                                       std::initializer_list<MessageArgument> arguments) {
    return messageBox(messageText(key, arguments), GanttStrings::applicationTitle,
                      MessageBoxWindow::ok);
}

int MessageTexts::askConvertedMessage(std::string_view caption, std::uint32_t type,
                                      std::string_view key,
                                      std::initializer_list<MessageArgument> arguments) {
    const std::string shortCaption =
        QString::fromStdU16String(utf16(caption).substr(0, 254)).toStdString();
    return messageBox(messageText(key, arguments), shortCaption, type);
}

std::string MessageTexts::localDateText(std::string_view text) {
    if (column != english)
        return std::string(text);
    unsigned day = 0, month = 0, year = 0;
    const std::string input(text.substr(0, 100));
    if (std::sscanf(input.c_str(), "%u.%u.%u", &day, &month, &year) != 3)
        return std::string(text);
    char out[64];
    std::snprintf(out, sizeof out, "%4u/%2u/%2u", year, month, day);
    std::string result = out;
    for (char& c : result)
        if (c == ' ')
            c = '0';
    return result;
}

} // namespace gantt
