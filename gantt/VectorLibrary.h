// The drawing library the viewer opens once at start: its options, the error reporter that
// shows its error texts, the code page of its texts, its version text, and the drawings of the
// charts, made under its root.
#pragma once

#include <functional>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace gantt {

class Drawing;

class VectorLibrary {
public:
    // The options start-up sets (5 and 32 are kept for the drawings; 11 switches the error
    // reporter on).
    enum Option : int { updatesOption = 5, errorReporting = 11, printOption = 32 };
    using ErrorReporter = std::function<int(int number, std::string_view text)>;

    VectorLibrary(std::string applicationName, std::string libraryText);
    ~VectorLibrary();
    VectorLibrary(const VectorLibrary&) = delete;
    VectorLibrary& operator=(const VectorLibrary&) = delete;

    static std::string versionText();

    void setOption(int option, int value);
    int option(int option) const;
    void setErrorReporter(ErrorReporter reporter) { reporter_ = std::move(reporter); }
    // Hands an error to the reporter while option 11 is on; the reporter's result, else the
    // number.
    int reportError(int number, std::string_view text) const;
    void setTextCodePage(unsigned codePage) { codePage_ = codePage; }
    unsigned textCodePage() const { return codePage_; }

    // A drawing under the root, owned by the library until deleted.
    Drawing* createDrawing();
    void deleteDrawing(Drawing* drawing);
    int drawingCount() const { return static_cast<int>(drawings_.size()); }

    const std::string& applicationName() const { return applicationName_; }
    const std::string& libraryText() const { return libraryText_; }

private:
    std::string applicationName_;
    std::string libraryText_;
    std::map<int, int> options_;
    ErrorReporter reporter_;
    unsigned codePage_ = 0;
    std::list<std::unique_ptr<Drawing>> drawings_;
};

} // namespace gantt
