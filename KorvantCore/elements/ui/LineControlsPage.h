// A line's share of a window's pages for the length of one action: its length on an Attributes
// page, when the window has one, and its backward rows and sensors caption on a Controls page.
// The dialogs of the line and of the track and the loading-bay controls window of a transporter
// with a line as loading bay show it.
#pragma once

#include "KorvantCore/elements/LineDialogPage.h"

class CControls;
class CheckChCtrl;
class EditChCtrl;

class LineControlsPage final : public LineDialogPage {
public:
    // Without a length field the length is neither shown nor applied.
    LineControlsPage(CControls& controls, EditChCtrl* length);

    bool lengthShown() const override { return length_ != nullptr; }
    std::string lengthText() const override;
    bool lengthOwn() const override;
    void showLength(const std::string& text, bool own) override;
    bool rowShown(Row row) const override;
    std::string controlText(Row row) const override;
    bool controlOwn(Row row) const override;
    void showControl(Row row, const std::string& text, bool own) override;
    bool frontChecked(Row row) const override;
    void showFront(Row row, bool checked) override;
    bool rearChecked(Row row) const override;
    bool rearOwn(Row row) const override;
    void showRear(Row row, bool checked, bool own) override;
    void showSensorsCaption(const std::string& caption) override;

private:
    // The controls of a backward row on the Controls page.
    struct RowControls {
        EditChCtrl CControls::*field;
        int fieldId;
        int frontId;
        CheckChCtrl CControls::*rear;
    };
    static const RowControls& controlsOf(Row row);
    struct Box {
        bool checked = false;
        bool own = false;
    };
    Box readRear(Row row) const;

    CControls& controls_;
    EditChCtrl* length_;
};
