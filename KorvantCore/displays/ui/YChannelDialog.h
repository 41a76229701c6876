// The dialog of one channel of an XY plotter, modal: its formula, whether it is drawn, its line
// width, scale, comment, zero level and colour. OK writes them into the channel (a width of 0
// or less becomes 1, a scale of 0 becomes 1) and redraws the plot; a channel or plotter gone
// meanwhile takes nothing.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantUI/framework/HeldObjLink.h"

#include <QDialog>

#include <cstddef>

class CmyColorButton;
class NwXYPlotter;
class QCheckBox;
class QLineEdit;
class YChannel;

class KORVANT_CORE_API YChannelDialog : public QDialog {
public:
    YChannelDialog(NwXYPlotter& plotter, YChannel& channel);

    // Shows the dialog of the plotter's channel (numbered from 0) unless it is open already.
    static YChannelDialog* open(NwXYPlotter& plotter, std::size_t index);
    // The open dialog of the channel, or null.
    static YChannelDialog* of(const YChannel& channel);

    QLineEdit& formula() { return *formula_; }
    QCheckBox& enabled() { return *enabled_; }
    QLineEdit& lineWidth() { return *lineWidth_; }
    QLineEdit& scale() { return *scale_; }
    QLineEdit& comment() { return *comment_; }
    QLineEdit& zeroLevel() { return *zeroLevel_; }
    CmyColorButton& colour() { return *colour_; }

    void accept() override;

private:
    void fill();
    // The channel while it and its plotter live, else null.
    YChannel* liveChannel() const;

    HeldObjLink plotter_;
    const YChannel* channel_;
    QLineEdit* formula_;
    QCheckBox* enabled_;
    QLineEdit* lineWidth_;
    QLineEdit* scale_;
    QLineEdit* comment_;
    QLineEdit* zeroLevel_;
    CmyColorButton* colour_;
};
