// The open and save dialogs through which the user picks a chart's item file: German or
// English by the command line's language, the filters "*" and the Gantt files "*.GNT", no
// overwrite question and no default extension.
#pragma once

#include <string>

class QFileDialog;
class QWidget;

namespace gantt {

class ChartFileChooser {
public:
    enum Mode : int { openMode = 0, saveMode = 1 };
    static constexpr std::size_t longestPath = 259;

    // The path (UTF-16, at most 259 characters) is the initial name; on confirmation it becomes
    // the chosen one and the result is true; otherwise it stays. Any other mode gives false.
    static bool chooseChartFile(QWidget* owner, std::u16string& path, int mode, int languageCode);
    // The dialog as chooseChartFile shows it, for its settings.
    static void configure(QFileDialog& dialog, int mode, int languageCode);
};

} // namespace gantt
