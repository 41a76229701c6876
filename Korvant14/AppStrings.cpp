#include "Korvant14/AppStrings.h"

#include <algorithm>
#include <iterator>

namespace {

struct Entry {
    AppStrings::Number number;
    const char* text;
};

constexpr Entry entries[] = {
    {AppStrings::toolbox, "Toolbox"},
    {AppStrings::noModelLoaded, "No model loaded"},
    {AppStrings::console, "Console"},
    {AppStrings::favorites, "Favorites"},
    {AppStrings::addToFavorites, "Add to Favorites"},
    {AppStrings::noMessage, "No message present."},
    {AppStrings::important, "Important"},
    {AppStrings::informational, "Here is an informational message for the user."},
    {AppStrings::classLibrary, "Class Library"},
    {AppStrings::moveWithShift,
     "If you want to move the object to another folder, press and hold down the SHIFT key "
     "while you drag the object to another folder."},
    {AppStrings::showPrintOutput, "Show console messages issued by the 'print' function."},
    {AppStrings::showInfoOutput, "Show console messages with general information."},
    {AppStrings::showMessageOutput, "Show console messages issued by message boxes."},
    {AppStrings::showDebugOutput, "Show console messages with debug information."},
    {AppStrings::noLibraryManager, "The class-library manager is not part of this version."},
    {AppStrings::noDisplay,
     "Korvant14 finds no display to show its main window on. Start it with -NoMessageBox to run "
     "without windows."},
};

} // namespace

QString AppStrings::text(Number number) {
    const Entry* entry = std::find_if(std::begin(entries), std::end(entries),
                                      [number](const Entry& e) { return e.number == number; });
    return entry == std::end(entries) ? QString() : QString::fromUtf8(entry->text);
}
