/*
 * Holds the state of the open model in one object for the process and stores it as a short text
 * file beside the model. write and read share the keyword table, so what one puts out the other
 * takes in, line by line in the same order. read fills a local state and hands it over only when
 * each line fitted, so a damaged file does not leave a half-filled one.
 */
#include "KorvantCore/links/DorhavenModelState.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string_view>

namespace {

// The order is that of the lines in the file and of the value arrays in write and read; all three
// must change together. The blank at the end separates keyword and value.
constexpr const char* keywords[] = {"DorhavenState ", "User ", "Server ", "File ", "UID ", "Rev "};

std::string quoted(const std::filesystem::path& path) {
    return "\"" + path.string() + "\"";
}

// The value after the keyword up to the end of the line; the rest follows the line end.
bool takeLine(std::string_view& rest, std::string_view keyword, std::string& value) {
    if (rest.substr(0, keyword.size()) != keyword)
        return false;
    rest.remove_prefix(keyword.size());
    // "User a\r\nServer b" gives "a" and leaves "Server b". A single \r or \n also ends a line.
    const std::size_t end = rest.find_first_of("\r\n");
    value = std::string(rest.substr(0, end));
    rest.remove_prefix(end == std::string_view::npos ? rest.size() : end);
    if (rest.substr(0, 2) == "\r\n")
        rest.remove_prefix(2);
    else if (!rest.empty())
        rest.remove_prefix(1);
    return true;
}

} // namespace

DorhavenModelState& DorhavenModelState::current() {
    static DorhavenModelState state;
    return state;
}

std::filesystem::path DorhavenModelState::stateFileOf(const std::filesystem::path& model) {
    std::filesystem::path file = model;
    // Appended to the whole name, so the model's own extension stays.
    file += stateSuffix;
    return file;
}

std::optional<std::string> DorhavenModelState::write(const std::filesystem::path& model) const {
    const std::filesystem::path path = stateFileOf(model);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    // The first place is null because the kind is a number and is written before the loop, which
    // starts at 1.
    const std::string* values[] = {nullptr, &user, &server, &file, &uid, &revision};
    out << keywords[0] << kind;
    for (std::size_t line = 1; line < std::size(keywords); ++line)
        out << "\r\n" << keywords[line] << *values[line];
    // Closed before the test, so that an error in writing out the last bytes is noticed too.
    out.close();
    if (!out)
        return "Cannot write the file " + quoted(path) + ".";
    return std::nullopt;
}

std::optional<std::string> DorhavenModelState::read(const std::filesystem::path& model,
                                                    DorhavenModelState& state) {
    const std::filesystem::path path = stateFileOf(model);
    std::error_code missing;
    // A missing file is no error and leaves the given state unchanged.
    if (!std::filesystem::exists(path, missing))
        return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    std::string bytes(longestFile, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A file shorter than the buffer sets the fail bit together with the end-of-file bit, so only
    // a failure without the latter is an error.
    if (in.bad() || (!in && !in.eof()))
        return "Cannot open the file " + quoted(path) + ": " + std::strerror(errno);
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    std::string_view rest = bytes;
    // Skips a UTF-8 byte order mark, which would keep the first keyword from matching.
    if (rest.substr(0, 3) == "\xEF\xBB\xBF")
        rest.remove_prefix(3);
    while (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t'))
        rest.remove_prefix(1);
    DorhavenModelState read;
    std::string digit;
    std::string* values[] = {&digit,     &read.user, &read.server,
                             &read.file, &read.uid,  &read.revision};
    bool whole = true;
    for (std::size_t line = 0; line < std::size(keywords) && whole; ++line)
        whole = takeLine(rest, keywords[line], *values[line]);
    // The kind must be one digit from 0 to 2: "3", "12" or nothing makes the file corrupt, as does
    // a missing or misplaced line.
    if (!whole || digit.size() != 1 || digit[0] < '0' || digit[0] > '2') {
        state = DorhavenModelState();
        return "The file " + quoted(path) + " is corrupt.";
    }
    read.kind = digit[0] - '0';
    if (read.revision.size() > longestRevision)
        read.revision.resize(longestRevision);
    state = std::move(read);
    return std::nullopt;
}
