// The viewer's own fixed texts (its resources' strings and captions).
#pragma once

namespace gantt {

struct GanttStrings {
    // The application title, the caption of every message box.
    static constexpr const char* applicationTitle = "Quandrel Korvant - Gantt";
    // What the viewer gives the drawing library as its name; also the main window's caption
    // once a chart was closed.
    static constexpr const char* applicationName = "voror++";
    static constexpr const char* documentTitle = "gantt";
    static constexpr const char* aboutCaption = "Gantt";
    static constexpr const char* aboutProduct = "Quandrel Korvant - Gantt Chart";
    static constexpr const char* aboutVersion = "Version 12";
    // What File > Save says for a chart of the core, which sends it back instead.
    static constexpr const char* updateCommandText = "Update";
    static constexpr const char* saveCommandText = "&Save";
};

} // namespace gantt
