#include "tests/KorvantCore/registry/StartedNames.h"

#include "KorvantBase/OLObject.h"
#include "KorvantBase/XQHRuntimeClass.h"
#include "KorvantCore/registry/DataType.h"
#include "KorvantCore/registry/KeywordTable.h"
#include "KorvantCore/registry/MemberTable.h"
#include "KorvantCore/registry/ZYQ_TableStringEntry.h"
#include "KorvantCore/startup/CoreRegistration.h"

#include <vector>

namespace TestClasses {

constexpr MemberRow value(std::int32_t id, const char* name, std::int32_t language) {
    return MemberRow{id,
                     name,
                     language,
                     dtInteger,
                     {},
                     0,
                     0,
                     0,
                     memberObservable,
                     memberStandard,
                     categoryGeneral,
                     false,
                     {nullptr}};
}

const MemberRow frameRows[] = {
    value(1, "Self", memberBothLanguages),
    value(2, "Name", memberEnglish),
    value(2, "Bezeichnung", memberGerman),
    value(3, "Length", memberEnglish),
    value(3, "Länge", memberGerman),
    value(4, "Count", memberEnglish),
    value(4, "Anzahl", memberGerman),
    value(3, "Farbe", memberOutdated),
    endOfRows(frameMembers),
};
MemberTable frameMembers("TestFrame", frameRows);

const MemberRow partRows[] = {
    value(1, "name", memberBothLanguages), value(2, "LENGTH", memberBothLanguages),
    value(3, "Width", memberEnglish),      value(3, "Breite", memberGerman),
    value(3, "Breit", memberOutdated),     endOfRows(partMembers),
};
MemberTable partMembers("TestPart", partRows);

const MemberRow labelRows[] = {
    value(1, "NAME", memberBothLanguages), value(2, "Color", memberEnglish),
    value(2, "Farbe", memberGerman),       value(3, "Anzahl", memberUnlisted),
    value(2, "Breit", memberOutdated),     endOfRows(labelMembers),
};
MemberTable labelMembers("TestLabel", labelRows);

const MemberRow widthRows[] = {
    value(1, "Thickness", memberBothLanguages),
    endOfRows(widthMembers),
};
MemberTable widthMembers("TestWidth", widthRows);

std::int32_t frameNumber = 0;
std::int32_t calendarNumber = 0;

XQHRuntimeClass frameRecord = {&OLObject::myXQHRuntimeClass, 0, 0, "TestFrame", 64};
XQHRuntimeClass parents[parentCount] = {
    {&OLObject::myXQHRuntimeClass, 0, 0, "OneChildParent", 8},
    {&OLObject::myXQHRuntimeClass, 0, 0, "ThreeChildParent", 8},
    {&OLObject::myXQHRuntimeClass, 0, 0, "SevenChildParent", 8},
    {&OLObject::myXQHRuntimeClass, 0, 0, "EightChildParent", 8},
};
XQHRuntimeClass children[1 + 3 + 7 + 8];

int firstChild(int parent) {
    int first = 0;
    for (int p = 0; p < parent; ++p)
        first += childCounts[p];
    return first;
}

constexpr KeywordRow commentRows[] = {
    {1, "ident"},     {2, "icon"},    {3, "text"},  {4, "_hidden"},
    {5, "plaintext"}, {6, "0offset"}, {0, nullptr},
};
KeywordTable commentKeywords("TestComment", commentRows);

Created created;

template <int Mode> NwObj* createObject(int mode) {
    created = {created.count + 1, mode, Mode == 0 ? "TestNote" : "NwDialog"};
    return nullptr;
}

TolvaneObject* createCarrier(NwObj*) {
    created = {created.count + 1, 3, "CrossingCarrier"};
    return nullptr;
}

TolvaneObject* createTable(NwObj*) {
    created = {created.count + 1, 3, "Table"};
    return nullptr;
}

TolvaneObject* createStack() {
    created = {created.count + 1, 3, "PE_Stack"};
    return nullptr;
}

const ClassFactory::Registration commentFactory = {"TestNote", "TestNote", createObject<0>};
// The real dialog class has the keyword "NwEnhancedDialog": this one stands beside it.
const ClassFactory::Registration dialogFactory = {"TestEnhancedDialog", "NwDialog",
                                                  createObject<1>};
const CarrierFactory::Registration crossingFactory = {"test_carr", createCarrier};
const ListFactory::Registration tableFactory = {"test_2d", createTable};
const ElementFactory::Registration stackFactory = {"test_stack", createStack};

} // namespace TestClasses

namespace {

ZYQ_TableStringEntry* selfEntry = nullptr;

std::vector<ClassRegistration> testRegistrations() {
    using namespace TestClasses;
    std::vector<ClassRegistration> list = {
        {.record = &frameRecord,
         .classNumber = &frameNumber,
         .members = &frameMembers,
         .keywords = &commentKeywords,
         .classFactory = &commentFactory},
        {.members = &partMembers, .classFactory = &dialogFactory},
        {.classNumber = &calendarNumber, .members = &labelMembers},
        {.members = &widthMembers,
         .carrierFactory = &crossingFactory,
         .listFactory = &tableFactory,
         .elementFactory = &stackFactory},
    };
    for (int p = 0; p < parentCount; ++p) {
        list.push_back({.record = &parents[p]});
        for (int c = 0; c < childCounts[p]; ++c) {
            XQHRuntimeClass& child = children[firstChild(p) + c];
            child = {&parents[p], 0, 0, "TestChild", 16};
            list.push_back({.record = &child});
        }
    }
    return list;
}

} // namespace

void startNames() {
    if (CoreRegistration::started())
        return;
    // Registrations are kept by pointer, so the list lives as long as the process.
    static const std::vector<ClassRegistration> registrations = testRegistrations();
    CoreRegistration::start(registrations);
    selfEntry = ZYQ_TableStringEntry::find("self");
}

ZYQ_TableStringEntry* memberSelf() {
    return selfEntry;
}
