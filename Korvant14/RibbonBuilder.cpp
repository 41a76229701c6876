/*
 * Turns a flat table of layout entries into ribbon categories, panels and widgets by recursive
 * descent: BuildCategory() walks the panels, BuildPanel() their elements, and CreateElement()
 * picks the method for an entry's kind. They share one index, passed by reference. A method starts
 * on its own entry and, when it succeeds, leaves the index on the last entry it used up, so that
 * the caller's loop increment reaches the next one. A method handed an entry of the wrong kind
 * returns null or false and does not move the index.
 */
#include "Korvant14/RibbonBuilder.h"

#include "Korvant14/CRibbonBar.h"
#include "Korvant14/CRibbonButton.h"
#include "Korvant14/CRibbonButtonsGroup.h"
#include "Korvant14/CRibbonCategory.h"
#include "Korvant14/CRibbonEdit.h"
#include "Korvant14/CRibbonPanel.h"
#include "Korvant14/CRibbonQuickSteps.h"
#include "Korvant14/CRibbonSlider.h"
#include "Korvant14/RibbonElement.h"

#include <QAction>
#include <QCheckBox>
#include <QColorDialog>
#include <QMenu>
#include <QWidgetAction>

#include <cstdlib>

namespace {

using E = RibbonLayoutEntry;

constexpr int defaultSliderMaximum = 100;
constexpr unsigned defaultEditWidth = 10;
constexpr unsigned defaultColorString = 33520;
constexpr unsigned otherColorString = 33521;

// Kind and id must both match, so the end marker of a nested element, or of another element of the
// same kind, does not close this one.
bool isEndOf(const RibbonLayoutEntry& entry, int kind, int id) {
    return entry.kind == (kind | E::endMarker) && entry.id == id;
}

// A button with sub-items that has no texts of its own, no quick-access and no tab-row flag
// only opens its sub-items: its command is 0.
unsigned subItemsCommand(const RibbonLayoutEntry& entry) {
    const bool pureDropDown = entry.kind == E::buttonWithSubItems && entry.textId == -1 &&
                              (entry.flags & (E::inQuickAccess | E::inTabRow)) == 0;
    return pureDropDown ? 0 : static_cast<unsigned>(entry.id);
}

} // namespace

RibbonBuilder::RibbonBuilder(CRibbonBar& ribbon, std::span<const RibbonLayoutEntry> table,
                             CommandStrings::ResourceModule module)
    : ribbon_(ribbon), table_(table), module_(module) {}

RibbonElement& RibbonBuilder::describe(const RibbonLayoutEntry& entry, CRibbonCategory* category,
                                       unsigned command) {
    // Only these kinds use textId as a string id. A slider keeps its page step there and an edit
    // box its width, so their texts are looked up by the entry's id. For a button, 0 and -1 also
    // fall back to the id: with id 500, a textId of 0 or -1 looks up 500, and a textId of 620
    // looks up 620.
    const bool textOfItsOwn = entry.isButtonFamily() || entry.kind == E::quickStepsGallery;
    const unsigned textId = textOfItsOwn && entry.textId != 0 && entry.textId != -1
                                ? static_cast<unsigned>(entry.textId)
                                : static_cast<unsigned>(entry.id);
    const CommandStrings& texts =
        LookupCommandStrings(module_, textId, static_cast<unsigned>(entry.id), true);
    RibbonElement& element = ribbon_.addElement();
    element.kind = entry.kind;
    element.command = command;
    // A textId of 0 on a button or gallery means no label, although the tooltip and description
    // still come from the entry's id. With -1 the label is kept.
    const bool labelled =
        !(textOfItsOwn && entry.textId == 0) && entry.kind != E::slider && entry.kind != E::editBox;
    if (labelled)
        element.label = texts.shortLabel;
    element.toolTip = texts.toolTip;
    element.description = texts.description;
    element.keyTips = QString::fromLatin1(entry.keyTips);
    element.smallImage = entry.smallImage;
    element.largeImage = entry.largeImage;
    element.category = category;
    // The action is fetched last because command() is handed the element, which by now has its
    // texts and images. Command 0 stands for an element that runs nothing and gets no action.
    if (command != 0)
        element.action = ribbon_.command(command, element);
    return element;
}

QWidget* RibbonBuilder::CreateButtonElement(CRibbonCategory* category, std::size_t& index) {
    const RibbonLayoutEntry& entry = at(index);
    if (!entry.isButtonFamily())
        return nullptr;
    RibbonElement& element = describe(entry, category, subItemsCommand(entry));
    // With both image flags set, or neither, the button is small.
    const bool large =
        (entry.imageFlags & E::largeImageOnly) != 0 && (entry.imageFlags & E::smallImageOnly) == 0;
    auto* button = new CRibbonButton(element, large);
    element.widget = button;
    const QIcon icon =
        category ? category->image(large ? entry.largeImage : entry.smallImage, large) : QIcon();
    // An icon that the action already has is kept; the button itself still gets the image for its
    // own size.
    if (element.action && element.action->icon().isNull())
        element.action->setIcon(icon);
    button->setIcon(icon);
    // A button with a command of its own has a separate arrow for the menu; otherwise a click
    // anywhere opens it. With textId -1 or id 0 the whole button is the drop-down.
    const bool split = entry.textId != -1 && entry.id != 0;
    if (entry.kind == E::buttonWithSubItems) {
        auto* menu = new QMenu(button);
        // Steps from the button to its first child. With the button at 4, children at 5 and 6 and
        // the end marker at 7, FillMenu() returns with the index on 7, and the caller's increment
        // goes on to 8.
        ++index;
        FillMenu(*menu, category, index);
        button->setMenu(menu);
        button->setPopupMode(split ? QToolButton::MenuButtonPopup : QToolButton::InstantPopup);
    } else if (entry.kind == E::buttonWithMenu) {
        auto* menu = new QMenu(button);
        // Children in the table take precedence. If the end marker follows directly, the menu
        // comes from the menu resource with the button's id, and the index still has to move onto
        // that marker. The table must therefore hold an entry after such a button.
        if (!at(index + 1).isEnd()) {
            ++index;
            FillMenu(*menu, category, index);
        } else {
            ++index;
            ribbon_.fillMenuResource(*menu, static_cast<unsigned>(entry.id));
        }
        button->setMenu(menu);
        button->setPopupMode(QToolButton::InstantPopup);
    }
    return button;
}

void RibbonBuilder::FillMenu(QMenu& menu, CRibbonCategory* category, std::size_t& index) {
    // `index` is on the first child; the parent's end marker follows the last.
    for (; index < table_.size() && !at(index).isEnd() && at(index).kind != E::terminator;
         ++index) {
        const RibbonLayoutEntry& entry = at(index);
        if (entry.kind == E::separator) {
            menu.addSeparator();
            continue;
        }
        if (entry.kind == E::buttonWithSubItems) {
            RibbonElement& element = describe(entry, category, subItemsCommand(entry));
            QMenu* sub = menu.addMenu(category ? category->image(entry.smallImage, false) : QIcon(),
                                      element.label);
            sub->setObjectName(QString::number(entry.id));
            // The recursive call leaves the index on the submenu's end marker. The loop's
            // increment steps over it, so it does not end the outer menu.
            ++index;
            FillMenu(*sub, category, index);
            continue;
        }
        if (entry.isButtonFamily()) {
            // The id must not be 0 here: describe() attaches an action only for a nonzero command,
            // and the lines below use it.
            RibbonElement& element = describe(entry, category, static_cast<unsigned>(entry.id));
            if (category && element.action->icon().isNull())
                element.action->setIcon(category->image(entry.smallImage, false));
            menu.addAction(element.action);
            continue;
        }
        // Groups, sliders and edit boxes in a menu keep their widgets.
        if (QWidget* widget = CreateElement(category, index, false)) {
            // The holder belongs to the menu and takes over the widget, so both go when the menu
            // is destroyed.
            auto* holder = new QWidgetAction(&menu);
            holder->setDefaultWidget(widget);
            menu.addAction(holder);
        }
    }
}

QWidget* RibbonBuilder::CreateButtonsGroup(CRibbonCategory* category, std::size_t& index) {
    const RibbonLayoutEntry& entry = at(index);
    if (entry.kind != E::group)
        return nullptr;
    auto* group = new CRibbonButtonsGroup(QString::fromLatin1(entry.keyTips));
    // The first entry that cannot be a member ends the group, and the index stays on it. The
    // caller then steps over that entry, so a group has to be closed by an entry of its own, such
    // as its end marker.
    for (++index; index < table_.size(); ++index) {
        const int kind = at(index).kind;
        const bool member = at(index).isButtonFamily() || kind == E::slider || kind == E::editBox ||
                            kind == E::separator;
        if (!member)
            break;
        if (QWidget* element = CreateElement(category, index, true))
            group->addElement(element);
    }
    return group;
}

QWidget* RibbonBuilder::CreateSlider(CRibbonCategory* category, std::size_t& index) {
    const RibbonLayoutEntry& entry = at(index);
    if (entry.kind != E::slider)
        return nullptr;
    RibbonElement& element = describe(entry, category, static_cast<unsigned>(entry.id));
    // For a slider the image fields hold the range, with -1 for a bound that is not given.
    const int minimum = entry.smallImage == -1 ? 0 : entry.smallImage;
    const int maximum = entry.largeImage == -1 ? defaultSliderMaximum : entry.largeImage;
    // Without a textId of at least 1 the page step is a tenth of the range, rounded towards zero:
    // bounds 10 and 200 give 19.
    const int page = entry.textId >= 1 ? entry.textId : (entry.largeImage - entry.smallImage) / 10;
    auto* slider = new CRibbonSlider(element, minimum, maximum, page, entry.textId != -1);
    element.widget = slider;
    return slider;
}

QWidget* RibbonBuilder::CreateEditBox(CRibbonCategory* category, std::size_t& index) {
    const RibbonLayoutEntry& entry = at(index);
    if (entry.kind != E::editBox)
        return nullptr;
    RibbonElement& element = describe(entry, category, static_cast<unsigned>(entry.id));
    // The size of textId is the width and its sign the alignment: 8 gives width 8 aligned right,
    // -6 gives width 6 aligned left, and 0 gives the default of 10 aligned right.
    const unsigned width =
        entry.textId == 0 ? defaultEditWidth : static_cast<unsigned>(std::abs(entry.textId));
    // The image fields hold the bounds here. The box is numeric only if both are given, and since
    // -1 means not given, -1 cannot serve as a bound.
    const bool ranged = entry.smallImage != -1 && entry.largeImage != -1;
    auto* edit =
        new CRibbonEdit(element, width, ranged ? CRibbonEdit::numeric : CRibbonEdit::freeText);
    edit->setAlignment(entry.textId < 0 ? Qt::AlignLeft : Qt::AlignRight);
    element.widget = edit;
    return edit;
}

QWidget* RibbonBuilder::CreateColorButton(CRibbonCategory* category, std::size_t& index) {
    const RibbonLayoutEntry& entry = at(index);
    if (entry.kind != E::colorButton)
        return nullptr;
    RibbonElement& element = describe(entry, category, static_cast<unsigned>(entry.id));
    auto* button = new CRibbonButton(element, false);
    auto* menu = new QMenu(button);
    const CommandStrings& automatic =
        LookupCommandStrings(module_, defaultColorString, defaultColorString, true);
    const CommandStrings& other =
        LookupCommandStrings(module_, otherColorString, otherColorString, true);
    menu->addAction(automatic.shortLabel);
    // The button is the context of the connection, so the lambda that captures it cannot run after
    // the button is gone.
    QObject::connect(menu->addAction(other.shortLabel), &QAction::triggered, button,
                     [button] { QColorDialog::getColor(Qt::black, button); });
    button->setMenu(menu);
    button->setPopupMode(QToolButton::MenuButtonPopup);
    element.widget = button;
    return button;
}

QWidget* RibbonBuilder::CreateCheckBox(CRibbonCategory* category, std::size_t& index) {
    const RibbonLayoutEntry& entry = at(index);
    if (entry.kind != E::checkBox)
        return nullptr;
    RibbonElement& element = describe(entry, category, static_cast<unsigned>(entry.id));
    auto* box = new QCheckBox(element.label);
    box->setObjectName(QString::number(entry.id));
    box->setToolTip(element.toolTip);
    if (element.action) {
        element.action->setCheckable(true);
        // The box and its action follow each other without a loop: clicked is emitted for a click
        // but not for setChecked(), so copying the action's state back does not trigger it again.
        // A click toggles the checkable action, whose changed signal then updates the box.
        QObject::connect(box, &QCheckBox::clicked, element.action, &QAction::trigger);
        QObject::connect(element.action, &QAction::changed, box, [box, action = element.action] {
            box->setChecked(action->isChecked());
            box->setEnabled(action->isEnabled());
        });
    }
    element.widget = box;
    return box;
}

QWidget* RibbonBuilder::CreateQuickStepsGallery(CRibbonCategory* category, std::size_t& index) {
    const RibbonLayoutEntry& entry = at(index);
    if (entry.kind != E::quickStepsGallery)
        return nullptr;
    RibbonElement& element = describe(entry, category, static_cast<unsigned>(entry.id));
    auto* gallery = new CRibbonQuickSteps(element, entry.galleryIconSize == 2 ? 32 : 16);
    element.widget = gallery;
    // Looks one entry ahead so that the index stays on the last step used. An entry that is not a
    // quick step is left for the code after the loop.
    for (; index + 1 < table_.size() && at(index + 1).kind == E::quickStep; ++index) {
        const RibbonLayoutEntry& step = at(index + 1);
        RibbonElement& stepElement = describe(step, category, static_cast<unsigned>(step.id));
        const bool large = (step.imageFlags & E::largeImageOnly) != 0;
        gallery->addQuickStep(
            category ? category->image(large ? step.largeImage : step.smallImage, large) : QIcon(),
            stepElement.label, stepElement.command);
    }
    // The gallery ends on its end marker.
    if (index + 1 < table_.size() && isEndOf(at(index + 1), E::quickStepsGallery, entry.id))
        ++index;
    return gallery;
}

QWidget* RibbonBuilder::CreateElement(CRibbonCategory* category, std::size_t& index, bool inGroup) {
    switch (at(index).kind) {
    case E::editBox:
        return CreateEditBox(category, index);
    case E::group:
        return CreateButtonsGroup(category, index);
    case E::slider:
        return CreateSlider(category, index);
    case E::colorButton:
        return inGroup ? CreateButtonElement(category, index) : CreateColorButton(category, index);
    case E::checkBox:
        // In a group a check box is built as a button.
        return inGroup ? CreateButtonElement(category, index) : CreateCheckBox(category, index);
    case E::quickStepsGallery:
        return CreateQuickStepsGallery(category, index);
    // BuildPanel() and FillMenu() deal with separators themselves before they call this method;
    // CreateButtonsGroup() relies on this line widget.
    case E::separator: {
        auto* line = new QFrame();
        line->setFrameShape(QFrame::VLine);
        return line;
    }
    // Kinds without a case land here too. CreateButtonElement() answers null for those outside the
    // button family, which makes BuildPanel() fail.
    default:
        return CreateButtonElement(category, index);
    }
}

bool RibbonBuilder::BuildPanel(CRibbonCategory& category, std::size_t& index) {
    const RibbonLayoutEntry& entry = at(index);
    if (entry.kind != E::panel)
        return false;
    const CommandStrings& texts = LookupCommandStrings(module_, static_cast<unsigned>(entry.id),
                                                       static_cast<unsigned>(entry.id), false);
    CRibbonPanel* panel =
        category.addPanel(texts.shortLabel.trimmed(), static_cast<unsigned>(entry.id));
    if (!panel)
        return false;
    panel->setNumber(ribbon_.nextPanelNumber(category.contextKind()));
    panel->setKeyTips(QString::fromLatin1(entry.keyTips));
    // Stops only at the panel's own end marker. `entry` still refers to the panel while the index
    // moves on through its elements.
    for (++index; index < table_.size() && !isEndOf(at(index), E::panel, entry.id); ++index) {
        if (at(index).kind == E::terminator)
            return false;
        if (at(index).kind == E::separator) {
            panel->addSeparator();
            continue;
        }
        // Read before the element is built, because CreateElement() may move the index past
        // children. The flags must equal this one exactly; a further flag means the button is not
        // compact.
        const bool compact = at(index).imageFlags == E::smallImageOnly;
        QWidget* element = CreateElement(&category, index, false);
        if (!element)
            return false;
        if (auto* button = dynamic_cast<CRibbonButton*>(element); button && compact)
            category.addCompactButton(button);
        // Widgets other than ribbon buttons pass true, and so do buttons with their text under the
        // icon; the remaining buttons pass false.
        const auto* button = dynamic_cast<const CRibbonButton*>(element);
        panel->addElement(element,
                          !button || button->toolButtonStyle() == Qt::ToolButtonTextUnderIcon);
    }
    // A panel whose only element is a single button is kept from collapsing.
    if (panel->elementCount() == 1 && dynamic_cast<CRibbonButton*>(panel->element(0)))
        panel->setCollapsible(false);
    // False if the table ran out before the panel's end marker was found.
    return index < table_.size();
}

bool RibbonBuilder::BuildCategory(std::size_t& index) {
    const RibbonLayoutEntry& entry = at(index);
    if (entry.kind != E::category)
        return false;
    const CommandStrings& texts = LookupCommandStrings(module_, static_cast<unsigned>(entry.id),
                                                       static_cast<unsigned>(entry.id), false);
    const int contextKind = entry.flags < 1 ? 0 : entry.flags;
    CRibbonCategory* category =
        ribbon_.addCategory(texts.shortLabel, static_cast<unsigned>(entry.id), contextKind);
    // The image strips must be set before any panel is built, because the elements fetch their
    // icons from the category while they are created.
    category->setImageStrips(entry.smallImage == -1 ? 0 : entry.smallImage, entry.largeImage);
    category->setKeyTips(QString::fromLatin1(entry.keyTips));
    for (++index; index < table_.size(); ++index) {
        const RibbonLayoutEntry& child = at(index);
        // A bare end marker without a kind closes the category as well as its own one does. The
        // index stays on the marker for the caller to step over.
        if (isEndOf(child, E::category, entry.id) || child.kind == E::endMarker)
            return true;
        // Anything but a complete panel stops the build. The category and the panels added so far
        // are not taken out of the ribbon again, so a caller that gets false is left with a partly
        // filled category.
        if (child.kind == E::terminator || !BuildPanel(*category, index))
            return false;
    }
    return false;
}
