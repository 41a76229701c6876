/*
 * Turns a user's ribbon definition into panels, buttons, separators and launch buttons.
 * SetDefinition stores the object, definition and first command, then either rebuilds at once or
 * leaves the category empty; Rebuild walks the entries in order, opening and closing panels as it
 * goes. Captions and icons are obtained from the core for the bound object, and a triggered action
 * sends its command number back there. Panels are always removed before the element records,
 * because the buttons depend on them.
 */
#include "Korvant14/CUserDefinedRibbonCategory.h"

#include "Korvant14/CRibbonBar.h"
#include "Korvant14/CRibbonButton.h"
#include "Korvant14/CRibbonPanel.h"
#include "Korvant14/RibbonLayoutEntry.h"
#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantCore/frames/UserRibbonDefinition.h"
#include "platform/ui/ImageFile.h"

#include <QAction>
#include <QImage>
#include <QPixmap>
#include <QStringList>

namespace {

using Kind = UserRibbonDefinition::EntryKind;

// By the numbering of 80 x kind + n, this kind's panel numbers start from 480.
constexpr int userContextKind = 6;

// The label without the "&" that mark its key tip; "&&" stays, standing for one "&". The
// character after the first single "&" is the mnemonic.
QString withoutMnemonics(const QString& label, QChar* mnemonic) {
    // For example, "&Run && St&op" becomes "Run && Stop" with the mnemonic R; the later single "&"
    // is dropped but does not replace it. An "&" at the very end is dropped too and marks nothing.
    QString shown;
    for (qsizetype i = 0; i < label.size(); ++i) {
        if (label[i] != u'&') {
            shown += label[i];
            continue;
        }
        if (i + 1 < label.size() && label[i + 1] == u'&') {
            shown += QStringLiteral("&&");
            ++i;
            continue;
        }
        if (mnemonic && mnemonic->isNull() && i + 1 < label.size())
            *mnemonic = label[i + 1];
    }
    return shown;
}

QString withoutLeadingBlanks(const QString& text) {
    qsizetype blanks = 0;
    while (blanks < text.size() && text[blanks] == u' ')
        ++blanks;
    return text.mid(blanks);
}

QString keyTipOf(QChar mnemonic, int& counter) {
    // The counter moves on only when an entry has no mnemonic, and counts in hexadecimal: 9 is
    // followed by "a".
    return mnemonic.isNull() ? QString::number(counter++, 16) : QString(mnemonic);
}

} // namespace

CUserDefinedRibbonCategory::CUserDefinedRibbonCategory(CRibbonBar& ribbon, const QString& caption,
                                                       int contextKind)
    : CRibbonCategory(caption, 0, contextKind), ribbon_(ribbon) {}

CUserDefinedRibbonCategory::~CUserDefinedRibbonCategory() {
    // The buttons show the element records, which go before the base's children.
    removePanels();
    VantrixAPI::Vantrix()->ForgetObjLink(object_);
}

void CUserDefinedRibbonCategory::SetDefinition(ObjLink* object,
                                               const UserRibbonDefinition* definition,
                                               unsigned firstCommand) {
    VantrixAPI::Vantrix()->ForgetObjLink(object_);
    object_ = object;
    definition_ = definition;
    firstCommand_ = firstCommand;
    updateName();
    setKeyTips(QStringLiteral("UT"));
    // Definitions with computed captions are built only while their tab is active; otherwise the
    // old panels go and the category stays empty until a later Rebuild.
    if (!hasComputedCaptions() || ribbon_.activeCategory() == this) {
        Rebuild();
        return;
    }
    removePanels();
    elements_.clear();
}

bool CUserDefinedRibbonCategory::hasComputedCaptions() const {
    return definition_ && definition_->hasComputedCaptions();
}

// The object stays bound; a Rebuild after this produces no panels until a definition is set again.
void CUserDefinedRibbonCategory::clear() {
    removePanels();
    elements_.clear();
    definition_ = nullptr;
}

void CUserDefinedRibbonCategory::updateName() {
    // Only the first line of the computed text names the tab, and without a definition the name is
    // empty. The ribbon is told just when the name differs.
    const QString name =
        definition_ ? withoutMnemonics(QString::fromStdU16String(
                                           VantrixAPI::Vantrix()->ComputeUIStringFromFormula(
                                               definition_->caption().c_str(), object_))
                                           .section(u'\n', 0, 0),
                                       nullptr)
                    : QString();
    if (name != caption())
        ribbon_.setCategoryCaption(*this, name);
}

CUserDefinedRibbonCategory::Caption
CUserDefinedRibbonCategory::computeCaption(std::u16string_view text,
                                           const std::string& method) const {
    // The view need not end in a null character, so it is copied into a string that does.
    const std::u16string computed =
        VantrixAPI::Vantrix()->ComputeUIStringFromFormula(std::u16string(text).c_str(), object_);
    const QStringList lines = QString::fromStdU16String(computed).split(u'\n');
    Caption caption;
    // The lines are label, tooltip and description: "&Run\n Start it" gives the label "Run",
    // mnemonic R and tooltip "Start it". A missing line reads as empty, and an empty tooltip falls
    // back to the method's name.
    caption.label = withoutMnemonics(lines.value(0), &caption.mnemonic);
    caption.toolTip = withoutLeadingBlanks(lines.value(1));
    caption.description = withoutLeadingBlanks(lines.value(2));
    if (caption.toolTip.isEmpty())
        caption.toolTip = QString::fromStdString(method);
    return caption;
}

QIcon CUserDefinedRibbonCategory::elementIcon(const QString& label, int size, int fallback) const {
    QStringList names;
    // For label "Run", size 16 and fallback 3 the names tried are "Run_16", "Run", "ribbon3_16"
    // and "ribbon3". The first that yields a picture settles the result, even when its size is
    // wrong and the icon comes out empty.
    if (!label.isEmpty())
        names << QStringLiteral("%1_%2").arg(label).arg(size) << label;
    names << QStringLiteral("ribbon%1_%2").arg(fallback).arg(size)
          << QStringLiteral("ribbon%1").arg(fallback);
    for (const QString& name : names) {
        int reported = 0;
        const ImageFile::Picture picture =
            VantrixAPI::Vantrix()->GetIconFromObject(object_, name.toUtf8().constData(), reported);
        if (picture.argb.empty())
            continue;
        // An icon of another size than asked for is not used.
        return reported == size ? QIcon(QPixmap::fromImage(ImageFile::toImage(picture))) : QIcon();
    }
    return {};
}

QAction* CUserDefinedRibbonCategory::commandAction(unsigned command, CRibbonPanel& panel) const {
    // The panel owns the action, so removing the panels in a rebuild removes the actions as well.
    auto* action = new QAction(&panel);
    action->setObjectName(QString::number(command));
    // The frame bound to the tab runs the entry, as a command of its window.
    connect(action, &QAction::triggered, &panel,
            [this, command] { VantrixAPI::Vantrix()->OnNetworkCommand(object_, command, false); });
    return action;
}

void CUserDefinedRibbonCategory::Rebuild() {
    removePanels();
    elements_.clear();
    if (!definition_) {
        ribbon_.update();
        return;
    }
    CRibbonPanel* panel = nullptr;
    Caption panelCaption;
    QIcon panelIcon;
    bool justOpened = false;
    int keyTips = 1;
    std::string previousMethod;
    const std::vector<UserRibbonDefinition::Entry>& entries = definition_->entries();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const UserRibbonDefinition::Entry& entry = entries[i];
        // Every entry uses up a number, even separators and panel ends: with a first command of
        // 100, the entry at index 3 is 103. The command therefore leads back to the entry's
        // position.
        const unsigned command = firstCommand_ + static_cast<unsigned>(i);
        const int number = static_cast<int>(i);
        const Kind kind = UserRibbonDefinition::kindOf(entry.caption);
        if (kind == Kind::endOfPanel) {
            // The next button or separator opens a panel without a caption.
            panel = nullptr;
        } else if (kind == Kind::panel) {
            // The first character marks the entry as a panel and is not part of the caption.
            panelCaption =
                computeCaption(std::u16string_view(entry.caption).substr(1), entry.method);
            panelIcon = elementIcon(panelCaption.label, 16, number + 2);
            panel = addPanel(panelCaption.label, command);
            justOpened = true;
        } else if (kind == Kind::separator || kind == Kind::button) {
            if (!panel) {
                // With no panel open, the entry before stands in for the panel's own: its method
                // gives the tooltip, and its fallback number, one less than this entry's, the
                // icon.
                panelCaption = {{}, QString::fromStdString(previousMethod), {}, {}};
                panelIcon = elementIcon({}, 16, number);
                panel = addPanel({}, command);
                justOpened = true;
            }
            // Only a panel's first element gets here, and only if the entry before names a method.
            // That also means there is an entry before, so command - 1 cannot fall below the first
            // command.
            if (justOpened && !previousMethod.empty()) {
                // The launch button runs the entry before: the panel's own entry.
                QAction* launch = commandAction(command - 1, *panel);
                launch->setIcon(panelIcon);
                launch->setToolTip(panelCaption.toolTip);
                launch->setStatusTip(panelCaption.description);
                panel->setLaunchButton(launch);
                panel->launchButton()->setProperty("keyTips",
                                                   keyTipOf(panelCaption.mnemonic, keyTips));
            }
            justOpened = false;
            if (kind == Kind::separator) {
                panel->addSeparator();
            } else {
                const Caption caption = computeCaption(entry.caption, entry.method);
                // The button is built on this record, so the record must keep its address while
                // further entries are added.
                RibbonElement& element = elements_.emplace_back();
                element.kind = RibbonLayoutEntry::button;
                element.command = command;
                element.label = caption.label;
                element.toolTip = caption.toolTip;
                element.description = caption.description;
                element.keyTips = keyTipOf(caption.mnemonic, keyTips);
                element.category = this;
                element.action = commandAction(command, *panel);
                element.action->setText(caption.label);
                const QIcon small = elementIcon(caption.label, 16, number + 1);
                const QIcon large = elementIcon(caption.label, 32, number + 1);
                auto* button = new CRibbonButton(element, !large.isNull());
                element.widget = button;
                button->setIcon(large.isNull() ? small : large);
                button->setProperty("keyTips", element.keyTips);
                // A large icon gives the button a whole column; without one it shares a column as
                // a small button.
                panel->addElement(button, !large.isNull());
            }
        }
        // The ribbon is asked again for each separator and button, and the panel keeps the last
        // answer.
        if (panel && kind != Kind::empty && kind != Kind::endOfPanel)
            panel->setNumber(ribbon_.nextPanelNumber(userContextKind));
        // Updated for entries of every kind, so that it belongs to the same entry as command - 1
        // in the next pass.
        previousMethod = entry.method;
    }
    ribbon_.update();
}
