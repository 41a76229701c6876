/*
 * Shows one library of the catalogue as a row with a check box, where the check mark is the wanted
 * state and the catalogue tells the loaded one. Clicks on the box, the space key and the choice of
 * a version all end in toggle(), which may ask or refuse before the mark changes. The colours
 * follow from the flags and are recomputed whenever one of them changes.
 */
#include "KorvantCore/objects/ui/CCheckBoxProp.h"

#include "KorvantCore/objects/ClassLibraryCatalog.h"
#include "KorvantCore/objects/LibraryInfo.h"

#include <QTreeWidget>

#include <algorithm>

namespace {

const QColor newerColor(255, 0, 0);
const QColor olderColor(170, 170, 170);

} // namespace

CCheckBoxProp::CCheckBoxProp(const QString& name, const char* value, const QString& description,
                             bool checked, bool newerAvailable, bool onlyAsPart, int catalogueIndex)
    : PropertyRow(name, QString::fromUtf8(value ? value : ""), description), checked_(checked),
      newerAvailable_(newerAvailable), onlyAsPart_(onlyAsPart), catalogueIndex_(catalogueIndex),
      initialValue_(QString::fromUtf8(value ? value : "").left(15)) {
    // Initialising checked_ does not reach the tree item; this call sets the item's check state as
    // well.
    setChecked(checked);
    updateColors();
}

void CCheckBoxProp::setChecked(bool on) {
    checked_ = on;
    setData(0, Qt::CheckStateRole, on ? Qt::Checked : Qt::Unchecked);
}

void CCheckBoxProp::setNewerAvailable(bool on) {
    newerAvailable_ = on;
    updateColors();
}

void CCheckBoxProp::setOlderSelected(bool on) {
    olderSelected_ = on;
    updateColors();
}

void CCheckBoxProp::updateColors() {
    setNameColor(newerAvailable_ ? newerColor : QColor());
    // Grey for an older choice wins over red: with a newer version available and an older one
    // chosen, the name is red and the value grey.
    setValueColor(olderSelected_ ? olderColor : newerAvailable_ ? newerColor : QColor());
    // A library that comes only with others shows its check box highlighted.
    setBackground(0, onlyAsPart_ ? QBrush(QColor(255, 255, 200)) : QBrush());
}

PropertyList* CCheckBoxProp::list() const {
    // The search starts at the tree widget itself and goes outwards; a row that is in no tree gets
    // null.
    for (QWidget* widget = treeWidget(); widget; widget = widget->parentWidget())
        if (auto* list = dynamic_cast<PropertyList*>(widget))
            return list;
    return nullptr;
}

void CCheckBoxProp::toggle() {
    if (!isRowEnabled())
        return;
    ClassLibraryCatalog& catalog = ClassLibraryCatalog::instance();
    // A row without a valid catalogue index is a plain check box.
    if (catalogueIndex_ < 0 || static_cast<std::size_t>(catalogueIndex_) >= catalog.size()) {
        setChecked(!checked_);
        return;
    }
    const ClassLibraryEntry& entry = catalog.entry(static_cast<std::size_t>(catalogueIndex_));
    const bool loaded = catalog.loadedLibraryVersion(entry).version.has_value();
    // Only a step away from the loaded state is questioned. Unchecking a loaded library may ask;
    // checking it again makes checked_ differ from loaded and passes straight through.
    if (checked_ == loaded) {
        if (checked_) {
            // Unchecking deletes the library: a loaded library that uses it asks first.
            std::size_t index = 0;
            if (catalog.nextDependant(entry, index, true) &&
                !catalog.confirmDependants(entry, ClassLibraryCatalog::deleteUsedLibraryMessage))
                return;
        } else {
            if (onlyAsPart_) {
                catalog.confirmDependants(entry, ClassLibraryCatalog::onlyAsPartMessage);
                return;
            }
            // The libraries it uses come with it.
            if (PropertyList* rows = list(); rows && !entry.usedLibraries.empty())
                for (PropertyRow* row : rows->rows()) {
                    auto* other = dynamic_cast<CCheckBoxProp*>(row);
                    if (!other || other->catalogueIndex_ < 0 ||
                        static_cast<std::size_t>(other->catalogueIndex_) >= catalog.size())
                        continue;
                    const ClassLibraryEntry& used =
                        catalog.entry(static_cast<std::size_t>(other->catalogueIndex_));
                    if (std::ranges::any_of(entry.usedLibraries, [&used](const std::string& path) {
                            return used.hasName(path);
                        })) {
                        // Set directly and not through toggle(), so these rows ask nothing and the
                        // libraries they use in turn are not followed. A disabled row then ignores
                        // toggle(), which keeps the mark on.
                        other->setChecked(true);
                        other->enableRow(false);
                    }
                }
        }
    }
    setChecked(!checked_);
}

bool CCheckBoxProp::toggleUnlessInCheckBox(const QPoint& point) {
    if (!checkRect_.contains(point))
        toggle();
    return true;
}

bool CCheckBoxProp::OnClickName(const QPoint& point) {
    if (PropertyList* rows = list())
        checkRect_ = rows->checkRect(*this);
    // A click beside the box is left unhandled and changes nothing.
    if (!checkRect_.contains(point))
        return false;
    toggle();
    return true;
}

bool CCheckBoxProp::PushChar(QChar character) {
    if (character != u' ')
        return false;
    // The point (-1, -1) stands for a place outside the box, so the key toggles the row.
    return toggleUnlessInCheckBox(QPoint(-1, -1));
}

void CCheckBoxProp::OnSelectCombo() {
    if (!isRowEnabled())
        return;
    // A version chosen means the library is wanted.
    if (!checked_)
        toggle();
    // Runs even when toggle() refused and the row stayed unchecked. A result below 0 means that
    // the chosen version is older than the one the row started with.
    setOlderSelected(
        LibraryInfo::compareVersions(value().toStdString(), initialValue_.toStdString()) < 0);
}
