/*
 * Registers the program for its model files in the user's own folders: a MIME package that ties
 * the extension to a type, a desktop entry that starts the program, and the default for that type
 * in mimeapps.list. The helpers report a failed step by throwing RegistrationFailure, which
 * registerFileTypes catches and shows. The first failure skips the remaining steps, and files
 * already written stay.
 */
#include "KorvantCore/startup/FileTypeRegistration.h"

#include "KorvantCore/util/MessageBox.h"
#include "platform/paths/FileReplacement.h"
#include "platform/paths/ModuleFiles.h"
#include "platform/paths/UserFolders.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace {

constexpr std::string_view defaultsSection = "[Default Applications]";
constexpr std::string_view addedSection = "[Added Associations]";

// A failed step: its file and the system's reason.
struct RegistrationFailure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

[[noreturn]] void registrationFailed(const std::filesystem::path& file, const std::string& reason) {
    throw RegistrationFailure(file.string() + ": " + reason);
}

// A file that does not exist gives an empty string, so updateDefaults can start from nothing.
std::string readWhole(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The file under a temporary name first, then renamed, so that a reader never sees half of it.
void writeWhole(const std::filesystem::path& file, const std::string& text) {
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    if (error)
        registrationFailed(file.parent_path(), error.message());
    FileReplacement replacement(file);
    {
        // The inner block closes the stream before the commit, so the file is complete when it
        // takes its final name.
        std::ofstream out(replacement.temporary(), std::ios::binary | std::ios::trunc);
        out << text;
        // Pushes the buffered text out now, so that the test below also catches an error that
        // shows only on writing.
        out.flush();
        if (!out)
            registrationFailed(replacement.temporary(), std::strerror(errno));
    }
    if (!replacement.commit())
        registrationFailed(file, replacement.error().message());
}

// Quoted for the Exec key of a desktop entry.
std::string quotedForExec(const std::string& path) {
    // The quotes keep a path with blanks together as one argument. Inside them four characters
    // need a backslash: /opt/a$b becomes "/opt/a\$b".
    std::string text = "\"";
    for (char c : path) {
        if (c == '"' || c == '`' || c == '$' || c == '\\')
            text += '\\';
        text += c;
    }
    return text + '"';
}

// The type name is the same constant that the desktop entry and the defaults file use; the three
// have to agree for a model file to find the program.
std::string mimePackage() {
    return std::string(
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
               "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
               "  <mime-type type=\"") +
           FileTypeRegistration::mimeType +
           "\">\n"
           "    <comment>Quandrel Korvant Model</comment>\n"
           "    <glob pattern=\"*.tolv\"/>\n"
           "  </mime-type>\n"
           "</mime-info>\n";
}

// The desktop replaces %f with the path of the one file being opened.
std::string desktopEntryText() {
    return std::string("[Desktop Entry]\n"
                       "Type=Application\n"
                       "Name=Quandrel Korvant 14\n"
                       "Comment=Quandrel Korvant Model\n"
                       "Exec=") +
           quotedForExec(ModuleFiles::executable().string()) +
           " %f\nMimeType=" + FileTypeRegistration::mimeType + ";\nTerminal=false\n";
}

// The lines of a section of the defaults file, which is made when missing.
struct DefaultsFile {
    // The whole file line by line, so that entries of other programs are written back unchanged.
    std::vector<std::string> lines;

    // The index of the section's line, added at the end when missing.
    std::size_t section(std::string_view name) {
        for (std::size_t i = 0; i < lines.size(); ++i)
            if (lines[i] == name)
                return i;
        lines.emplace_back(name);
        return lines.size() - 1;
    }
    // The index of the type's line in the section, or npos.
    std::size_t entry(std::size_t section, const std::string& key) const {
        // The search ends at the next section header, since the same type can have a line in
        // several sections. The key includes "=", so a longer type name with the same beginning
        // does not match.
        for (std::size_t i = section + 1; i < lines.size() && !lines[i].starts_with('['); ++i)
            if (lines[i].starts_with(key))
                return i;
        return std::string::npos;
    }
    void set(std::string_view sectionName, const std::string& value) {
        std::string key = std::string(FileTypeRegistration::mimeType) + "=";
        std::size_t at = section(sectionName);
        std::size_t line = entry(at, key);
        if (line == std::string::npos)
            lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at) + 1, key + value);
        else
            lines[line] = key + value;
    }
    std::string get(std::string_view sectionName) {
        std::string key = std::string(FileTypeRegistration::mimeType) + "=";
        // Looking up the section adds its header when it is missing, so even reading can change
        // lines.
        std::size_t line = entry(section(sectionName), key);
        return line == std::string::npos ? std::string() : lines[line].substr(key.size());
    }
};

void updateDefaults() {
    std::filesystem::path file = FileTypeRegistration::defaultsFile();
    DefaultsFile defaults;
    std::istringstream in(readWhole(file));
    for (std::string line; std::getline(in, line);)
        defaults.lines.push_back(line);
    // Must be read before the own entry replaces it below.
    std::string previous = defaults.get(defaultsSection);
    // The list's closing semicolon goes, so that the name can be compared with the own entry.
    while (!previous.empty() && previous.back() == ';')
        previous.pop_back();
    std::string own = FileTypeRegistration::desktopEntry;
    // The program that opened models before stays on offer.
    if (!previous.empty() && previous != own) {
        std::string added = defaults.get(addedSection);
        // Not added twice. If the default was viewer.desktop, the list gains "viewer.desktop;"; on
        // the next run the default is already the own entry and this step is skipped.
        if (added.find(previous + ";") == std::string::npos)
            defaults.set(addedSection, added + previous + ";");
    }
    defaults.set(defaultsSection, own + ";");
    std::string text;
    for (const std::string& line : defaults.lines)
        text += line + "\n";
    writeWhole(file, text);
}

} // namespace

std::filesystem::path FileTypeRegistration::mimePackageFile() {
    return UserFolders::dataHome() / "mime" / "packages" / "Velmora.QuandrelKorvant.14.0.xml";
}

std::filesystem::path FileTypeRegistration::desktopEntryFile() {
    return UserFolders::dataHome() / "applications" / desktopEntry;
}

std::filesystem::path FileTypeRegistration::defaultsFile() {
    return UserFolders::configHome() / "mimeapps.list";
}

void FileTypeRegistration::registerFileTypes() {
    try {
        // With an empty folder the paths would become relative and the files would land in the
        // current directory.
        if (UserFolders::dataHome().empty() || UserFolders::configHome().empty())
            registrationFailed("$HOME", "the user has no home folder");
        writeWhole(mimePackageFile(), mimePackage());
        writeWhole(desktopEntryFile(), desktopEntryText());
        // Comes last, so the defaults do not name a desktop entry that could not be written.
        updateDefaults();
    } catch (const RegistrationFailure& failure) {
        showMessageUtf8(failure.what(), buttonsOk, iconError);
    }
}
