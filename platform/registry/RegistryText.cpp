#include "platform/registry/RegistryText.h"

#include "platform/registry/RegistryNode.h"

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

constexpr std::string_view header = "korvant-registry";
constexpr std::string_view version = "1";
constexpr char hexDigits[] = "0123456789abcdef";

void appendQuoted(std::string& out, std::u16string_view text) {
    out += '"';
    for (char16_t unit : text) {
        if (unit == u'"' || unit == u'\\') {
            out += '\\';
            out += static_cast<char>(unit);
        } else if (unit >= 0x20 && unit < 0x7F) {
            out += static_cast<char>(unit);
        } else {
            char escape[7];
            std::snprintf(escape, sizeof escape, "\\u%04X", static_cast<unsigned>(unit));
            out += escape;
        }
    }
    out += '"';
}

void appendValue(std::string& out, const std::u16string& name, const RegistryValue& value) {
    if (const auto* text = std::get_if<std::u16string>(&value)) {
        out += "string ";
        appendQuoted(out, name);
        out += ' ';
        appendQuoted(out, *text);
    } else if (const auto* bytes = std::get_if<std::vector<std::uint8_t>>(&value)) {
        out += "binary ";
        appendQuoted(out, name);
        out += " \"";
        for (std::uint8_t byte : *bytes) {
            out += hexDigits[byte >> 4];
            out += hexDigits[byte & 0xF];
        }
        out += '"';
    } else {
        out += "dword ";
        appendQuoted(out, name);
        out += ' ';
        out += std::to_string(std::get<std::uint32_t>(value));
    }
    out += '\n';
}

void appendKey(std::string& out, const RegistryNode& node,
               std::vector<const std::u16string*>& path) {
    if (!path.empty()) {
        out += "key";
        for (const std::u16string* name : path) {
            out += ' ';
            appendQuoted(out, *name);
        }
        out += '\n';
    }
    for (const auto& [name, value] : node.values())
        appendValue(out, name, value);
    for (const auto& subKey : node.subKeys()) {
        path.push_back(&subKey->name());
        appendKey(out, *subKey, path);
        path.pop_back();
    }
}

struct Malformed {
    std::string reason;
};

int hexValue(char digit) {
    if (digit >= '0' && digit <= '9')
        return digit - '0';
    if (digit >= 'a' && digit <= 'f')
        return digit - 'a' + 10;
    if (digit >= 'A' && digit <= 'F')
        return digit - 'A' + 10;
    throw Malformed{"'" + std::string(1, digit) + "' is no hexadecimal digit"};
}

// The tokens of one line: bare words and quoted texts, apart by spaces.
class LineReader {
public:
    explicit LineReader(std::string_view line) : rest_(line) {}

    bool atEnd() {
        skipSpaces();
        return rest_.empty();
    }

    std::string_view word() {
        skipSpaces();
        std::size_t end = std::min(rest_.find(' '), rest_.size());
        if (end == 0)
            throw Malformed{"a word is missing"};
        std::string_view result = rest_.substr(0, end);
        rest_.remove_prefix(end);
        return result;
    }

    std::u16string quoted() {
        skipSpaces();
        if (rest_.empty() || rest_.front() != '"')
            throw Malformed{"a quoted text is missing"};
        rest_.remove_prefix(1);
        std::u16string result;
        for (;;) {
            if (rest_.empty())
                throw Malformed{"a quoted text has no end"};
            char c = take();
            if (c == '"')
                return result;
            if (c != '\\') {
                if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) > 0x7E)
                    throw Malformed{"a quoted text holds a byte outside printable ASCII"};
                result += static_cast<char16_t>(c);
            } else if (rest_.empty()) {
                throw Malformed{"a quoted text has no end"};
            } else if (char escaped = take(); escaped == '"' || escaped == '\\') {
                result += static_cast<char16_t>(escaped);
            } else if (escaped == 'u' && rest_.size() >= 4) {
                int unit = 0;
                for (int i = 0; i < 4; ++i)
                    unit = unit * 16 + hexValue(take());
                result += static_cast<char16_t>(unit);
            } else {
                throw Malformed{"a quoted text has a broken escape"};
            }
        }
    }

private:
    void skipSpaces() {
        while (!rest_.empty() && rest_.front() == ' ')
            rest_.remove_prefix(1);
    }
    char take() {
        char c = rest_.front();
        rest_.remove_prefix(1);
        return c;
    }

    std::string_view rest_;
};

std::uint32_t dwordOf(std::string_view word) {
    std::uint64_t number = 0;
    auto [end, fault] = std::from_chars(word.data(), word.data() + word.size(), number);
    if (fault != std::errc() || end != word.data() + word.size() || number > UINT32_MAX)
        throw Malformed{"a dword needs a number from 0 to 4294967295"};
    return static_cast<std::uint32_t>(number);
}

std::vector<std::uint8_t> bytesOf(const std::u16string& hex) {
    if (hex.size() % 2)
        throw Malformed{"binary data needs two hexadecimal digits a byte"};
    std::vector<std::uint8_t> bytes;
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        if (hex[i] > 0x7F || hex[i + 1] > 0x7F)
            throw Malformed{"binary data holds a unit outside ASCII"};
        bytes.push_back(static_cast<std::uint8_t>(hexValue(static_cast<char>(hex[i])) * 16 +
                                                  hexValue(static_cast<char>(hex[i + 1]))));
    }
    return bytes;
}

void checkHeader(LineReader& line) {
    if (line.word() != header)
        throw Malformed{"this is not a settings file of Korvant"};
    if (std::string_view found = line.word(); found != version)
        throw Malformed{"the format version " + std::string(found) + " is not known"};
}

// Reads one entry: a key line moves `current` to its key, a value line sets a value there.
void readEntry(LineReader& line, RegistryNode& root, RegistryNode*& current) {
    std::string_view kind = line.word();
    if (kind == "key") {
        current = &root;
        std::size_t depth = 0;
        do {
            if (++depth > RegistryNode::maxDepth)
                throw Malformed{"a key lies deeper than " + std::to_string(RegistryNode::maxDepth) +
                                " levels"};
            std::u16string name = line.quoted();
            if (name.empty() || name.find(u'\\') != name.npos)
                throw Malformed{"a key name is empty or holds a backslash"};
            current = &current->addSubKey(name);
        } while (!line.atEnd());
        return;
    }
    if (kind != "string" && kind != "binary" && kind != "dword")
        throw Malformed{"the entry \"" + std::string(kind) + "\" is not known"};
    std::u16string name = line.quoted();
    if (kind == "string")
        current->setValue(name, line.quoted());
    else if (kind == "binary")
        current->setValue(name, bytesOf(line.quoted()));
    else
        current->setValue(name, dwordOf(line.word()));
}

} // namespace

std::string RegistryText::format(const RegistryNode& root) {
    std::string out;
    out.append(header).append(" ").append(version).append("\n");
    std::vector<const std::u16string*> path;
    appendKey(out, root, path);
    return out;
}

bool RegistryText::parse(std::string_view text, RegistryNode& root, std::string& error) {
    RegistryNode* current = &root;
    bool headerRead = false;
    std::size_t lineNumber = 0;
    try {
        while (!text.empty()) {
            ++lineNumber;
            std::size_t end = std::min(text.find('\n'), text.size());
            LineReader line(text.substr(0, end));
            text.remove_prefix(std::min(end + 1, text.size()));
            if (line.atEnd())
                continue;
            if (!headerRead) {
                checkHeader(line);
                headerRead = true;
            } else {
                readEntry(line, root, current);
            }
            if (!line.atEnd())
                throw Malformed{"the line goes on after its entry"};
        }
    } catch (const Malformed& fault) {
        error = "line " + std::to_string(lineNumber) + ": " + fault.reason;
        return false;
    }
    if (!headerRead) {
        error = "the file is empty";
        return false;
    }
    return true;
}
