/*
 * Drives the find-and-replace dialog of an outdated feature and does its searching in the method
 * editors. open() fills the dialog with the feature and its places; findReplace() then works on
 * one place at a time, opening that method's editor if necessary and moving the text cursor from
 * use to use. The cursor's selection is the state carried between calls: one call selects a use,
 * and the next may replace it. methodClosed() tells the dialog when a method it shows has lost its
 * editor.
 */
#include "KorvantCore/methods/ui/OutdatedFeatureReplace.h"

#include "KorvantBase/ObjLink.h"
#include "KorvantBase/TextConversion.h"
#include "KorvantCore/methods/MethodCore.h"
#include "KorvantCore/methods/MethodEdit.h"
#include "KorvantCore/methods/OutdatedFeatures.h"
#include "KorvantCore/methods/ui/MethodEditCtrlWindow.h"
#include "KorvantCore/objects/NwObj.h"
#include "KorvantUI/methodeditor/CMethodEditCtrl.h"
#include "KorvantUI/methodeditor/COutdatedFeatureDlg.h"
#include "KorvantUI/methodeditor/COutdatedFeaturesDialog.h"
#include "platform/ui/QtText.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace {

// Keeps a missing text apart from an empty one: null gives no value, "" gives an empty string.
std::optional<std::u16string> textOf(const char* text) {
    if (!text)
        return std::nullopt;
    return BaseDLL::toUnicodeString(text);
}

// The holder's path, with the attribute behind a dot; "(?)" for a holder that is gone.
std::u16string placeText(const MethodPointer& place) {
    auto* holder = static_cast<NwObj*>(place.holder->getOLObject());
    if (!holder)
        return u"(?)";
    std::string text = holder->getPath().value_or("");
    if (*place.attribute.getText())
        text += std::string(".") + place.attribute.getText();
    return BaseDLL::toUnicodeString(text.c_str());
}

// The editor's text control, the editor opened when it was closed.
CMethodEditCtrl* controlOf(MethodCore& core, bool& opened) {
    // Has to be asked before openEditor(), after which an editor exists either way.
    opened = core.findEditor() == nullptr;
    if (!core.openEditor())
        return nullptr;
    MethodEdit* editor = core.findEditor();
    auto* window = editor ? dynamic_cast<MethodEditCtrlWindow*>(editor->window()) : nullptr;
    return window ? &window->control() : nullptr;
}

// A selection that is the find text, letter case aside, becomes the replacement.
bool replaceSelection(CMethodEditCtrl& control, const QString& find, const QString& replacement) {
    QTextCursor selection = control.textCursor();
    if (control.isTextReadOnly() || !selection.hasSelection() ||
        selection.selectedText().compare(find, Qt::CaseInsensitive) != 0)
        return false;
    selection.insertText(replacement);
    // textCursor() handed out a copy, so the control's own cursor moves behind the inserted text
    // only when it is set back.
    control.setTextCursor(selection);
    return true;
}

// The find text from the start of the line (from 1) on, whole words, letter case aside.
bool findFromLine(CMethodEditCtrl& control, const char16_t* find, int line) {
    QTextCursor start(control.document()->findBlockByNumber(line - 1));
    if (start.isNull())
        return false;
    control.setTextCursor(start);
    return control.FindTextW(find, true, false, true, false, false);
}

} // namespace

void OutdatedFeatureReplace::open(std::size_t index) {
    const std::vector<OutdatedFeature>& features = OutdatedFeatures::features();
    COutdatedFeaturesDialog* list = COutdatedFeaturesDialog::instance();
    if (index >= features.size() || !list)
        return;
    const OutdatedFeature& feature = features[index];
    const char* alternative = nullptr;
    const char* successor = OutdatedFeatures::newKeywords(feature, alternative);
    std::vector<COutdatedFeatureDlg::Place> places;
    for (const MethodPointer& place : feature.occurrences)
        places.push_back({placeText(place), static_cast<int>(place.lines.size())});
    // The dialog gets the feature's address, not only its texts, and methodClosed() reads the
    // occurrences through it later. The features must therefore not be searched anew while that
    // dialog is open.
    list->findReplaceDialog().showFeature(&feature, BaseDLL::toUnicodeString(feature.text),
                                          textOf(successor), textOf(alternative), places);
}

int OutdatedFeatureReplace::findReplace(const char16_t* find, const char16_t* replacement,
                                        const OutdatedFeature& feature, int place, int start) {
    if (!find || !*find || place < 0 ||
        static_cast<std::size_t>(place) >= feature.occurrences.size())
        return noMethod;
    // A copy: closing the editor below lets the dialog work on the feature.
    const std::vector<std::uint16_t> lines = feature.occurrences[place].lines;
    MethodCore* core = OutdatedFeatures::methodOf(feature.occurrences[place]);
    bool opened = false;
    CMethodEditCtrl* control = core ? controlOf(*core, opened) : nullptr;
    if (!control)
        return noMethod;
    const bool all = start < 0;
    // A start of 2 handles only the use at index 2; a negative start runs from index 0 through all
    // of them.
    const std::size_t first = all ? 0 : static_cast<std::size_t>(start);
    const QString findText = toQString(find);
    const QString replacementText = replacement ? toQString(replacement) : QString();
    bool didReplace = false;
    for (std::size_t use = first; use < lines.size(); ++use) {
        // On a run over every use nothing has been found yet at the first one, so whatever the
        // user had selected is left alone. From the second use on, the selection is the use found
        // in the previous round.
        if (replacement && !(all && use == first))
            didReplace |= replaceSelection(*control, findText, replacementText);
        // Each search begins at the start of the line, so without a replacement the uses before
        // this one must be skipped. With lines {4, 4, 9} and use 1, the first search hits use 0
        // and one further search reaches use 1.
        bool found = findFromLine(*control, find, lines[use]);
        // The earlier uses of the line are passed over; replaced ones are gone already.
        for (std::size_t earlier = 0; found && !replacement && earlier < use; ++earlier)
            if (lines[earlier] == lines[use])
                found = control->FindTextW(find, true, false, true, false, false);
        if (!found) {
            // A run over every use ends at a later miss without failing; only a miss at the first
            // use is reported as notFound.
            if (all && use > first)
                break;
            return didReplace ? replaced : notFound;
        }
        if (!all)
            return didReplace ? replaced : done;
    }
    if (!all)
        return didReplace ? replaced : notFound;
    // The loop replaces each use one round late, so the last one found is still selected here.
    if (replacement)
        replaceSelection(*control, findText, replacementText);
    if (opened)
        if (MethodEdit* editor = core->findEditor())
            core->handleEditorCommand(MethodCore::commandApplyAndClose, editor);
    return done;
}

void OutdatedFeatureReplace::methodClosed(MethodCore& core) {
    COutdatedFeaturesDialog* list = COutdatedFeaturesDialog::instance();
    COutdatedFeatureDlg* dialog = list ? list->openFindReplaceDialog() : nullptr;
    const OutdatedFeature* feature = dialog ? dialog->feature() : nullptr;
    if (!feature)
        return;
    for (std::size_t i = 0; i < feature->occurrences.size(); ++i)
        if (OutdatedFeatures::methodOf(feature->occurrences[i]) == &core) {
            // Only the first place that belongs to this core is reported.
            dialog->informMethodWasClosed(static_cast<int>(i));
            return;
        }
}
