// The window of a sensor list, of a line's sensors or of a tank's: "New...", "Edit..." and
// "Delete" above the list of the sensors, whose rows the core fills. Every button, the list's
// Insert and Delete keys, a double click and closing go to the core as actions of the list's
// link; the list fills the window below the buttons. No sensor list window can be made smaller
// than the first one opened in the program run.
#pragma once

#include "KorvantUI/KorvantUIExport.h"
#include "KorvantUI/framework/CBCGPListCtrlScrollFix.h"
#include "KorvantUI/framework/CSensorWindowBase.h"

#include <QSize>

#include <optional>
#include <span>

class OLObject;

class KORVANT_UI_API CSensorListBase : public CSensorWindowBase {
public:
    static constexpr int newId = 1926;
    static constexpr int editId = 1927;
    static constexpr int deleteId = 1928;
    static constexpr int actionNew = 700;
    static constexpr int actionDelete = 701;
    static constexpr int actionEdit = 702;

    CBCGPListCtrlScrollFix* list() const { return list_; }
    // The row selected, from 0; -1 when none is.
    int selectedRow() const;
    // The size of the first sensor list window, none before one was opened.
    static std::optional<QSize> rememberedMinimumSize();
    // The program run starts anew: the next window opened sets the minimum size.
    static void forgetMinimumSize();

protected:
    using Column = CBCGPListCtrlScrollFix::Column;

    // Holds a link of its own to the list (a sensor list is no model object). The list with
    // these columns takes the place of the template's control of that id; the columns stay the
    // caller's.
    CSensorListBase(OLObject* sensorList, int listId, std::span<const Column> columns);

    void OnInitDialog() override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int listId_;
    std::span<const Column> columns_;
    CBCGPListCtrlScrollFix* list_ = nullptr;
};
