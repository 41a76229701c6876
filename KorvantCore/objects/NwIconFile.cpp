// How an icon object stands in a model file: its name, label, display flags, icons and
// user-defined attributes.
#include "KorvantBase/FastHeap.h"
#include "KorvantCore/displays/DisplayPanel.h"
#include "KorvantCore/objects/NwIcon.h"
#include "KorvantCore/objects/NwIconMembers.h"
#include "KorvantCore/registry/KeywordTable.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"

namespace NwIconKeyword {
// readFrom subtracts statusWithIcons from an id to index displayFlags, so the ids of the three
// display flags must follow each other in the order of that array. Id 0 is taken: it closes the
// rows, and readFrom treats it as an unknown keyword.
constinit const KeywordRow rows[] = {
    {name, "Name"},
    {label, "Label"},
    {statusWithIcons, "StatusWithIcons"},
    {rotationCentre, "RefPointIsRotationCenter"},
    {rotateUnits, "RotateMU"},
    {icons, "MultIcn"},
    {stateIcon, "useStd_Icon"},
    {dashboard, "Dashboard"},
    {0, nullptr},
};
} // namespace NwIconKeyword

constinit KeywordTable NwIcon::keywords("NwIcon", NwIconKeyword::rows);

// Name, label and the three display flags go out only where this object owns them; otherwise
// readFrom would bring an inherited value back as the object's own.
bool NwIcon::writeTo(ObjFileWriter& writer) {
    if (!NwObj::writeTo(writer))
        return false;
    icons_.writeTo(writer);
    if (hasOwnName() && name_) {
        writer.writeKeyword("Name");
        writer.writeString(name_);
    }
    if (hasLabel()) {
        writer.writeKeyword("Label");
        // An owned label without text is written as an empty string. readFrom turns that into a
        // null label which still goes through setOwnLabel.
        writer.writeWideString(label_ ? label_ : u"");
    }
    if (ownFlags_ & ownStatusWithIcons) {
        writer.writeKeyword("StatusWithIcons");
        writer.writeBool(iconFlags_ & statusWithIcons);
    }
    if (ownFlags_ & ownRotateAroundRefPoint) {
        writer.writeKeyword("RefPointIsRotationCenter");
        writer.writeBool(iconFlags_ & rotateAroundRefPoint);
    }
    if (ownFlags_ & ownRotateUnits) {
        writer.writeKeyword("RotateMU");
        writer.writeBool(iconFlags_ & rotateUnits);
    }
    // This keyword carries no value: its presence alone sets the flag on reading.
    if (iconFlags_ & iconIsStateIcon)
        writer.writeKeyword("useStd_Icon");
    userAttributes_.writeTo(writer);
    if (panel_ && panel_->needsWriting(origin() != nullptr))
        panel_->writeTo(writer);
    return true;
}

int NwIcon::readFrom(ObjFileReader& reader) {
    for (bool first = true;; first = false) {
        const char* keyword = reader.peekKeyword();
        if (!*keyword)
            return 0;
        std::int32_t id = keywords.find(keyword);
        // The keyword has only been peeked at so far, so the user attributes and the base class
        // can still read it themselves. The base class gets its turn only if the very first
        // keyword is unknown; a later unknown one ends the loop with 0 and is not consumed here.
        if (id == 0 && userAttributes_.readFrom(reader, this))
            continue;
        if (id == 0)
            return first ? NwObj::readFrom(reader) : 0;
        reader.consumeKeyword();
        switch (id) {
        case NwIconKeyword::name:
            setOwnName(BaseDLL::FastStrDup(reader.readString()));
            break;
        case NwIconKeyword::label: {
            const char16_t* text = reader.readWideString();
            setOwnLabel(text && *text ? BaseDLL::FastStrDup(text) : nullptr);
            break;
        }
        case NwIconKeyword::statusWithIcons:
        case NwIconKeyword::rotationCentre:
        case NwIconKeyword::rotateUnits: {
            auto [flag, own] = displayFlags[id - NwIconKeyword::statusWithIcons];
            // The own bit is set for a stored false too, which keeps an owned false apart from an
            // inherited value.
            ownFlags_ |= own;
            if (reader.readBool())
                iconFlags_ |= flag;
            else
                iconFlags_ &= static_cast<std::uint8_t>(~flag);
            IconTable::noteChange();
            break;
        }
        case NwIconKeyword::icons:
            icons_.readFrom(reader);
            break;
        case NwIconKeyword::stateIcon:
            iconFlags_ |= iconIsStateIcon;
            break;
        case NwIconKeyword::dashboard:
            // Inherited properties come from the origin once the model is read.
            if (!panel_)
                panel_ = new DisplayPanel(true);
            panel_->readFrom(reader, this);
            break;
        }
    }
}
