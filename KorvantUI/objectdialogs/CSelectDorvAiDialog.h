// The modal choice of one application interface or one sync of Dorhaven from the records the
// core listed: name, description and creation date, the newest first. OK is enabled only while
// a row is selected; a double click on a selected row is OK.
#pragma once

#include "KorvantCore/api/DorhavenAPI.h"
#include "KorvantUI/framework/CBaseDialog.h"

#include <QPoint>
#include <QSize>

#include <vector>

class CDorhavenListCtrl;

class KORVANT_UI_API CSelectDorvAiDialog : public CBaseDialog {
public:
    static constexpr int templateId = 2913;
    static constexpr int interfacesLabelId = 2352;
    static constexpr int syncsLabelId = 2351;
    static constexpr int listId = 2914;
    static constexpr int okId = 1;
    static constexpr int cancelId = 2;
    static constexpr int syncCaptionId = 2915;
    static constexpr int minimumWidth = 300;
    static constexpr int minimumHeight = 200;

    // Takes over the records.
    CSelectDorvAiDialog(std::vector<DorhavenAPI::ObjectInfo> objects, bool syncs,
                        QWidget* parent = nullptr);

    // The record at the selected index; valid after OK.
    const DorhavenAPI::ObjectInfo& getSelectedObject() const;
    int selectedIndex() const { return selected_; }
    CDorhavenListCtrl& list() const { return *list_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void onSelectionChanged();

    std::vector<DorhavenAPI::ObjectInfo> objects_;
    bool syncs_;
    int selected_ = -1;
    CDorhavenListCtrl* list_ = nullptr;
    // Distances of the list's right and bottom edges and of the buttons from the client area's.
    QSize listMargin_;
    QPoint okFromCorner_;
    QPoint cancelFromCorner_;
};
