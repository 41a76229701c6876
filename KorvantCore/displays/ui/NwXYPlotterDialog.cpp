/*
 * Carries an XY plotter's settings to and from its settings page and runs the channel page's
 * buttons on the plotter. A handled action ends in a refresh that rebuilds the channel list and
 * the show button's text from the plotter, so the pages hold no state of their own about channels
 * or the window. Channels are edited in a separate dialog, which is opened by index. Settings are
 * read into a copy of the present ones and applied in one call.
 */
#include "KorvantCore/displays/ui/NwXYPlotterDialog.h"

#include "KorvantBase/PhysTime.h"
#include "KorvantBase/TextConversion.h"
#include "KorvantCore/displays/NwXYPlotter.h"
#include "KorvantCore/displays/ui/YChannelDialog.h"
#include "KorvantCore/objects/ui/ObjectDialogs.h"
#include "KorvantUI/objectdialogs/CNwXYPlotterDialog.h"
#include "KorvantUI/objectdialogs/pages/CXYPlot_Settings.h"
#include "KorvantUI/objectdialogs/pages/CXYPlot_YChannels.h"

#include <QPushButton>
#include <QString>

#include <cstdio>
#include <cstdlib>

namespace {

CVantrixDialog* createPlotterDialog(NwObj& object) {
    return new CNwXYPlotterDialog(object.getObjLink());
}

// The common way to set a field, its text together with its own state; times and the history size
// both go through it.
void showInField(EditChCtrl& field, const std::string& text, bool own) {
    field.SetEditField(BaseDLL::toUnicodeString(text.c_str()).c_str());
    field.SetChangeFlag(own);
}

void writeTime(EditChCtrl& field, double seconds, bool own) {
    showInField(field, PhysTime(seconds).getTimeString(), own);
}

// The field's time, or the fallback when it holds none.
double timeIn(EditChCtrl& field, double fallback) {
    // A field of nothing but spaces and tabs counts as empty and gives the fallback; other text is
    // left to PhysTime to read.
    const std::string text = field.GetEditFieldUtf8();
    const bool empty = text.find_first_not_of(" \t") == std::string::npos;
    return empty ? fallback : double(PhysTime(text.c_str()));
}

// Leading digits are enough: "250 points" gives 250, while an empty field or "abc" gives the
// fallback.
std::int32_t integerIn(EditChCtrl& field, std::int32_t fallback) {
    const std::string text = field.GetEditFieldUtf8();
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    return end != text.c_str() ? static_cast<std::int32_t>(value) : fallback;
}

void fill(NwXYPlotter& plotter, CXYPlot_Settings& page) {
    const NwXYPlotter::Settings settings = plotter.settings();
    page.grid.WriteChBox(settings.grid, settings.ownGrid);
    page.scrollBar.WriteChBox(settings.scrollBar, settings.ownScrollBar);
    page.legend.WriteChBox(settings.legend, settings.ownLegend);
    writeTime(page.xScale, settings.xScale, settings.ownXScale);
    writeTime(page.interval, settings.interval, settings.ownInterval);
    showInField(page.histSize, std::to_string(settings.histSize), settings.ownHistSize);
    // The interval field follows the sampler mode, so it is set from the same value as the mode
    // box below.
    page.showInterval(settings.sampler);
    // The choice constants lie one above the box's index: choice 2 selects entry 1, and apply adds
    // the one again before it compares.
    page.mode.SetCurSel(
        (settings.sampler ? CXYPlot_Settings::samplerChoice : CXYPlot_Settings::plotterChoice) - 1);
    page.mode.SetChangeFlag(settings.ownSampler);
}

// The present settings serve as fallbacks, so a field left blank keeps the plotter's value. The
// own flags are taken from the controls in any case, also for a blank field.
void apply(NwXYPlotter& plotter, CXYPlot_Settings& page) {
    NwXYPlotter::Settings wanted = plotter.settings();
    page.grid.ReadChBox(wanted.grid, wanted.ownGrid);
    page.scrollBar.ReadChBox(wanted.scrollBar, wanted.ownScrollBar);
    page.legend.ReadChBox(wanted.legend, wanted.ownLegend);
    wanted.xScale = timeIn(page.xScale, wanted.xScale);
    wanted.ownXScale = page.xScale.GetChangeFlag();
    wanted.interval = timeIn(page.interval, wanted.interval);
    wanted.ownInterval = page.interval.GetChangeFlag();
    wanted.histSize = integerIn(page.histSize, wanted.histSize);
    wanted.ownHistSize = page.histSize.GetChangeFlag();
    wanted.sampler = page.mode.GetCurSel() + 1 == CXYPlot_Settings::samplerChoice;
    wanted.ownSampler = page.mode.GetChangeFlag();
    plotter.applySettings(wanted);
}

// Must run after the plotter was changed, since both the lines and the button text are worked out
// from its state at that moment.
void refresh(NwXYPlotter& plotter, CXYPlot_Settings& settings, CXYPlot_YChannels& channels) {
    channels.setLines(NwXYPlotterDialog::channelLines(plotter));
    if (QPushButton* show = settings.showButton())
        show->setText(QString::fromUtf8(NwXYPlotterDialog::showButtonText(plotter)));
}

} // namespace

std::vector<std::string> NwXYPlotterDialog::channelLines(const NwXYPlotter& plotter) {
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < plotter.channelCount(); ++i) {
        std::string line = plotter.channel(i).formulaText();
        if (line.empty())
            line = ">";
        // A formula of 255 stays whole, one of 300 loses its last 45.
        if (line.size() > lineLength)
            line.resize(lineLength);
        lines.push_back(std::move(line));
    }
    return lines;
}

// Both texts are literals, so the pointer stays valid and the caller frees nothing.
const char* NwXYPlotterDialog::showButtonText(const NwXYPlotter& plotter) {
    return plotter.windowOpen() ? "Hide Display" : "Show Display";
}

void NwXYPlotterDialog::onDialogEvent(NwObj& object, int code, CVantrixDialog* dialog) {
    auto* plotter = dynamic_cast<NwXYPlotter*>(&object);
    auto* plotterDialog = dynamic_cast<CNwXYPlotterDialog*>(dialog);
    CXYPlot_Settings* settings = plotterDialog ? plotterDialog->GetSettingsPage() : nullptr;
    CXYPlot_YChannels* channels = plotterDialog ? plotterDialog->GetChannelsPage() : nullptr;
    if (!plotter || !settings || !channels || !settings->isCreated() || !channels->isCreated())
        return;
    switch (code) {
    case actionFill:
        fill(*plotter, *settings);
        break;
    case actionApply:
        apply(*plotter, *settings);
        break;
    case CXYPlot_YChannels::insertAction:
        plotter->insertChannel();
        // The new channel is expected at the end: with two channels before, the count is now 3 and
        // index 2 is opened. The dialog is shown without waiting for it, so the refresh below runs
        // while it is still open and lists the channel as inserted.
        YChannelDialog::open(*plotter, plotter->channelCount() - 1);
        break;
    case CXYPlot_YChannels::editAction:
        // A negative line means that none is selected; the action then changes nothing.
        if (const int selected = channels->selectedLine(); selected >= 0)
            YChannelDialog::open(*plotter, static_cast<std::size_t>(selected));
        break;
    case CXYPlot_YChannels::deleteAction:
        if (const int selected = channels->selectedLine(); selected >= 0) {
            plotter->deleteChannel(static_cast<std::size_t>(selected));
            // Set only after a real deletion, so pressing the button without a selection does not
            // make inherited channels own.
            plotter->markChannelsOwn();
        }
        break;
    case CXYPlot_YChannels::rescaleAction:
        plotter->rescale();
        break;
    case CXYPlot_YChannels::eraseAction:
        plotter->erase();
        break;
    case CXYPlot_Settings::toggleAction:
        plotter->toggleWindow();
        break;
    default:
        // An unknown code leaves at once and skips the refresh.
        return;
    }
    refresh(*plotter, *settings, *channels);
}

void NwXYPlotterDialog::install() {
    ObjectDialogs::registerClass({NwXYPlotter::Class(), createPlotterDialog, onDialogEvent, false});
}
