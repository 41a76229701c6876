/*
 * Lets the user edit one channel of an XY plotter in a dialog that does not block its caller. A
 * map from channel to dialog keeps it to one dialog per channel; the constructor enters it and its
 * destruction takes it out. Because the channel may vanish while the dialog is open, both filling
 * and accepting look it up again in the plotter first.
 */
#include "KorvantCore/displays/ui/YChannelDialog.h"

#include "KorvantBase/ObjLink.h"
#include "KorvantCore/displays/NwXYPlotter.h"
#include "KorvantCore/displays/YChannel.h"
#include "KorvantCore/util/ui/ColorRef.h"
#include "KorvantUI/framework/CmyColorButton.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>

#include <cstdio>
#include <map>

namespace {

// The open dialogs by their channel.
std::map<const YChannel*, YChannelDialog*>& openDialogs() {
    static std::map<const YChannel*, YChannelDialog*> dialogs;
    return dialogs;
}

// Prints six decimals: 1.5 becomes "1.500000".
QString printed(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%f", value);
    return QString::fromUtf8(text);
}

} // namespace

YChannelDialog::YChannelDialog(NwXYPlotter& plotter, YChannel& channel)
    : plotter_(&plotter), channel_(&channel), formula_(new QLineEdit(this)),
      enabled_(new QCheckBox(QStringLiteral("Active"), this)), lineWidth_(new QLineEdit(this)),
      scale_(new QLineEdit(this)), comment_(new QLineEdit(this)), zeroLevel_(new QLineEdit(this)),
      colour_(new CmyColorButton(this)) {
    setModal(true);
    // Qt frees the dialog once it closes, so a pointer from open or of must not be kept beyond
    // that.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Channel"));
    auto* form = new QFormLayout(this);
    form->addRow(QStringLiteral("Path:"), formula_);
    form->addRow(QString(), enabled_);
    form->addRow(QStringLiteral("Line width:"), lineWidth_);
    form->addRow(QStringLiteral("Scale:"), scale_);
    form->addRow(QStringLiteral("Comment:"), comment_);
    form->addRow(QStringLiteral("Zero level:"), zeroLevel_);
    form->addRow(QStringLiteral("Colour:"), colour_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    form->addRow(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &YChannelDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &YChannelDialog::reject);
    openDialogs()[channel_] = this;
    // The channel is captured by value and not through this: when destroyed is emitted, the
    // dialog's own members are already gone. The pointer serves only as a key.
    connect(this, &QObject::destroyed, [channel = channel_] { openDialogs().erase(channel); });
    // Comes last, since it writes into the fields created above.
    fill();
}

YChannelDialog* YChannelDialog::open(NwXYPlotter& plotter, std::size_t index) {
    if (index >= plotter.channelCount())
        return nullptr;
    YChannel& channel = plotter.channel(index);
    // A channel whose dialog is already open gets that one back, with whatever the user has typed
    // so far.
    if (YChannelDialog* shown = of(channel))
        return shown;
    auto* dialog = new YChannelDialog(plotter, channel);
    dialog->show();
    return dialog;
}

YChannelDialog* YChannelDialog::of(const YChannel& channel) {
    const auto found = openDialogs().find(&channel);
    return found == openDialogs().end() ? nullptr : found->second;
}

// The stored channel pointer is compared with the plotter's present channels but never followed,
// so a deleted channel does no harm here. Null means that the plotter or the channel is gone.
YChannel* YChannelDialog::liveChannel() const {
    auto* plotter = plotter_ ? dynamic_cast<NwXYPlotter*>(plotter_.get()->getOLObject()) : nullptr;
    if (!plotter)
        return nullptr;
    for (std::size_t i = 0; i < plotter->channelCount(); ++i)
        if (&plotter->channel(i) == channel_)
            return &plotter->channel(i);
    return nullptr;
}

void YChannelDialog::fill() {
    const YChannel* channel = liveChannel();
    if (!channel)
        return;
    formula_->setText(QString::fromUtf8(channel->formulaText()));
    enabled_->setChecked(channel->enabled());
    lineWidth_->setText(QString::number(channel->lineWidth()));
    scale_->setText(printed(channel->yScale()));
    comment_->setText(QString::fromStdString(channel->comment()));
    zeroLevel_->setText(printed(channel->zeroLevel()));
    colour_->WriteBox(ColorRef::toQColor(channel->lineColor()));
}

// If the channel is gone, the dialog closes without writing anything.
void YChannelDialog::accept() {
    if (YChannel* channel = liveChannel()) {
        channel->setFormulaText(formula_->text().toUtf8().constData());
        channel->setEnabled(enabled_->isChecked());
        // Text that is no number reads as 0, so "abc", "0" and "-3" all give a width of 1.
        const int width = lineWidth_->text().toInt();
        channel->setLineWidth(width > 0 ? width : 1);
        channel->setYScale(scale_->text().toFloat());
        channel->setComment(comment_->text().toUtf8().constData());
        channel->setZeroLevel(zeroLevel_->text().toDouble());
        channel->setLineColor(ColorRef::fromQColor(colour_->colour()));
        // The plain cast is enough because liveChannel has just found this object to be an
        // NwXYPlotter.
        auto* plotter = static_cast<NwXYPlotter*>(plotter_.get()->getOLObject());
        plotter->redraw();
    }
    QDialog::accept();
}
