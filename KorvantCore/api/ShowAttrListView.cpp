#include "KorvantCore/api/ShowAttrListView.h"

#include "KorvantBase/ObjLink.h"
#include "KorvantBase/TextConversion.h"
#include "KorvantCore/attributes/FreeAttr.h"
#include "KorvantCore/attributes/FreeAttrList.h"
#include "KorvantCore/objects/NwIcon.h"
#include "KorvantCore/objects/NwObj.h"
#include "KorvantCore/registry/DataType.h"
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/registry/ZYQ_TableString.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/util/NameCompare.h"
#include "KorvantCore/util/ResMessage.h"

#include <QTreeWidget>

#include <algorithm>
#include <array>
#include <string_view>

namespace {

// The method language's value kind of each member data type, 0 (void) to 28 (any).
constexpr std::array<std::uint8_t, dtAny + 1> attributeRowKinds = {
    TransientObject::kindVoid,   TransientObject::kindBoolean, TransientObject::kindInteger,
    TransientObject::kindReal,   TransientObject::kindString,  TransientObject::kindString,
    TransientObject::kindVoid,   TransientObject::kindVoid,    TransientObject::kindVoid,
    TransientObject::kindVoid,   TransientObject::kindVoid,    TransientObject::kindVoid,
    TransientObject::kindVoid,   TransientObject::kindDate,    TransientObject::kindDateTime,
    TransientObject::kindVoid,   TransientObject::kindString,  TransientObject::kindString,
    TransientObject::kindString, TransientObject::kindString,  TransientObject::kindLength,
    TransientObject::kindWeight, TransientObject::kindSpeed,   TransientObject::kindAcceleration,
    TransientObject::kindReal,   TransientObject::kindTime,    TransientObject::kindString,
    TransientObject::kindArray,  TransientObject::kindAny,
};

constexpr std::string_view threeDMember = "_3D";

bool passesCategory(const ShowAttrListFilter& filter, std::uint16_t source, std::uint8_t category) {
    const auto categoryBit = static_cast<std::uint16_t>(0x100u << category);
    return (filter.categories & source) != 0 && (filter.categories & categoryBit) != 0;
}

bool passesKind(const ShowAttrListFilter& filter, const MemberRow& row) {
    const std::uint8_t wanted =
        row.kind == memberMethod ? ShowAttrListFilter::methods : ShowAttrListFilter::attributes;
    return (filter.flags & wanted) != 0;
}

int builtInLevel(const MemberRow& row) {
    return row.writable && row.argumentCount == 0 && row.kind != memberMethod ? 1 : 0;
}

int userLevel(const FreeAttr& attribute) {
    return FreeAttr::isListType(attribute.type()) || attribute.type() == FreeAttr::typeMethod ? -1
                                                                                              : 1;
}

bool byName(const std::unique_ptr<ShowAttrListView::Row>& first,
            const std::unique_ptr<ShowAttrListView::Row>& second) {
    return compareNamesNoCase(first->member->name, second->member->name) < 0;
}

// The member's value, whether it could be read and whether it is the object's own.
bool readMember(NwObj& object, const MemberRow& row, TransientObject& value, bool& own) {
    ZYQ_TableString name(row.name);
    MemberAccess request;
    request.result = &value;
    request.name = name.getEntry();
    request.ownership = -1;
    const bool read = object.accessMember(request) && value.getErrorNumber() == 0;
    own = request.ownership != 0;
    return read;
}

} // namespace

ShowAttrListView::ShowAttrListView(QTreeWidget* list, ObjLink* object)
    : list_(list), object_(object) {}

ShowAttrListView::~ShowAttrListView() {
    if (object_)
        object_->forgetIt();
}

std::uint8_t ShowAttrListView::valueKind(std::uint8_t dataType) {
    return dataType < attributeRowKinds.size() ? attributeRowKinds[dataType]
                                               : std::uint8_t{TransientObject::kindVoid};
}

bool ShowAttrListView::hasOwnValueKind(std::uint8_t dataType) {
    return dataType != dtVoid && (dataType < dtList || dataType > dtListRange) &&
           dataType != dtTimeOrDateTime;
}

void ShowAttrListView::fill(const ShowAttrListFilter& filter) {
    rows_.clear();
    ownedRows_.clear();
    ownedTexts_.clear();
    if (!list_)
        return;
    list_->clear();
    list_->setColumnCount(columnCount);
    OLObject* listed = object_ ? object_->getOLObject() : nullptr;
    if (!listed || !listed->isKindOf(NwObj::Class()))
        return;
    auto& object = static_cast<NwObj&>(*listed);
    if (const std::unique_ptr<MemberList> members = object.memberTable())
        for (const MemberRow* member : members->rows())
            // The 3D attributes member stands for rows of the 3D part, which are not listed.
            if (std::string_view(member->name) != threeDMember &&
                passesCategory(filter, ShowAttrListFilter::builtIn, member->category) &&
                passesKind(filter, *member))
                rows_.push_back(std::make_unique<Row>(Row{member, builtInLevel(*member)}));
    if (object.isKindOf(NwIcon::Class())) {
        const FreeAttrList& attributes = static_cast<NwIcon&>(object).userAttributes();
        for (std::int32_t index = 0; index < attributes.count(); ++index) {
            const FreeAttr& attribute = attributes.at(index);
            auto member = std::make_unique<MemberRow>();
            member->name = ownedTexts_.emplace_back(attribute.nameText()).c_str();
            member->resultType = FreeAttr::dataTypeOf(attribute.type());
            member->kind = attribute.type() == FreeAttr::typeMethod ? memberMethod : memberValue;
            member->writable = attribute.type() != FreeAttr::typeMethod;
            if (!passesCategory(filter, ShowAttrListFilter::userDefined, categoryGeneral) ||
                !passesKind(filter, *member))
                continue;
            rows_.push_back(std::make_unique<Row>(Row{member.get(), userLevel(attribute)}));
            ownedRows_.push_back(std::move(member));
        }
    }
    std::stable_sort(rows_.begin(), rows_.end(), byName);
    for (const std::unique_ptr<Row>& record : rows_) {
        auto* item = new QTreeWidgetItem(list_);
        item->setData(nameColumn, Qt::UserRole,
                      QVariant::fromValue(reinterpret_cast<quintptr>(record.get())));
        item->setText(nameColumn, QString::fromUtf8(record->member->name));
        item->setText(typeColumn, QString::fromUtf8(dataTypeName(record->member->resultType)));
        show(*item, *record);
    }
}

const ShowAttrListView::Row* ShowAttrListView::row(int index) const {
    QTreeWidgetItem* item = list_ ? list_->topLevelItem(index) : nullptr;
    if (!item)
        return nullptr;
    // Only the fill sets item data, and it replaces every item when it drops its records.
    return reinterpret_cast<const Row*>(item->data(nameColumn, Qt::UserRole).value<quintptr>());
}

void ShowAttrListView::showValue(int index) {
    if (const Row* record = row(index))
        show(*list_->topLevelItem(index), *record);
}

void ShowAttrListView::show(QTreeWidgetItem& item, const Row& record) {
    OLObject* listed = object_ ? object_->getOLObject() : nullptr;
    if (!listed || !listed->isKindOf(NwObj::Class()))
        return;
    const MemberRow& member = *record.member;
    if (member.kind == memberMethod || member.argumentCount != 0) {
        item.setText(valueColumn, QString::fromStdString(member.formatSignature()));
        return;
    }
    TransientObject value;
    bool own = true;
    std::string text;
    if (readMember(static_cast<NwObj&>(*listed), member, value, own)) {
        value.printOn(text);
        BaseDLL::CutUtf8(text, valueTextLimit);
    } else {
        text = "*";
    }
    item.setText(valueColumn, QString::fromStdString(text));
    item.setText(inheritanceColumn,
                 QString::fromUtf8(loadResourceStringUtf8(own ? ownText : inheritedText)));
}
