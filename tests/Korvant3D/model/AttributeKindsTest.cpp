#include "Korvant3D/model/AttrBoolArray.h"
#include "Korvant3D/model/AttrStringArray.h"
#include "Korvant3D/model/AttrVectorArray.h"
#include "Korvant3D/model/AttrVectorArrays.h"
#include "Korvant3D/model/AttributeFactory.h"
#include "Korvant3D/model/Attribute_Bool.h"
#include "Korvant3D/model/Attribute_Coordinate.h"
#include "Korvant3D/model/Attribute_Int.h"
#include "Korvant3D/model/Attribute_ObjectLink.h"
#include "Korvant3D/model/Attribute_Real.h"
#include "Korvant3D/model/Attribute_Rotation.h"
#include "Korvant3D/model/Attribute_String.h"
#include "Korvant3D/model/Attribute_Vector.h"
#include "Korvant3D/model/Attribute_Void.h"
#include "Korvant3D/model/GraphObject.h"
#include "Korvant3D/model/StationaryObject.h"
#include "tests/Korvant3D/model/ValueTextFile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>

namespace {

// An attribute as the object reader makes one for a block: no owner, owning a default value.
template <class Kind> std::unique_ptr<Kind> fresh() {
    return std::make_unique<Kind>(nullptr, 0, nullptr, 0);
}

// Writes the attribute, reads the text into a fresh one and writes that again.
template <class Kind>
std::string roundTrip(ValueTextFile& file, const Kind& attribute, std::unique_ptr<Kind>& readBack) {
    const std::string first = file.write([&](ObjFileWriter& w) { attribute.write(w); });
    readBack = fresh<Kind>();
    ObjFileReader& reader = file.atValue();
    EXPECT_TRUE(readBack->read(reader)) << first;
    EXPECT_TRUE(ValueTextFile::atNext(reader)) << first;
    EXPECT_EQ(file.write([&](ObjFileWriter& w) { readBack->write(w); }), first);
    return first;
}

template <class Kind>
void expectText(const typename Kind::ValueType& value, const std::string& text) {
    ValueTextFile file;
    auto attribute = fresh<Kind>();
    attribute->set(value);
    std::unique_ptr<Kind> readBack;
    EXPECT_EQ(roundTrip(file, *attribute, readBack), "\nValue" + text + "\nnext\n");
    EXPECT_TRUE(readBack->isSameKindAndValue(*attribute)) << text;
}

TEST(AttributeKinds, EachKindWritesItsValueAndReadsItBack) {
    expectText<Attribute_Bool>(true, " 1");
    expectText<Attribute_Int>(-42, " -42");
    expectText<Attribute_Real>(0.1, " 0.10000000000000001");
    expectText<Attribute_Real>(std::numeric_limits<double>::infinity(), " i");
    expectText<Attribute_Real>(-std::numeric_limits<double>::infinity(), " -i");
    expectText<Attribute_String>("say \"hi\\\"", " \"say \\\"hi\\\\\\\"\"");
    expectText<Attribute_Vector>({1.5, -2}, " 2 1.5 -2");
    expectText<Attribute_Vector>({}, " 0");
    expectText<Attribute_Coordinate>({1, 2.5, -3}, " 3\n 1 2.5 -3");
    expectText<Attribute_Rotation>({{0, 0, -1}, 0.5}, " { 0.5 } ");
    expectText<Attribute_Rotation>({{0, 1, 0}, 1.5}, " { 1.5 { 0 1 0 }  } ");
    expectText<AttrBoolArray>({1, 0, 1}, " 3 1 0 1");
    expectText<AttrStringArray>({"a", "", "b c"}, " 3\n \"a\"\n \"\"\n \"b c\"");
    expectText<AttrVectorArray>({{1, 2}, {}}, " 2\n{ 1 2 } \n{ } ");
    expectText<Attribute_ObjectLink>(std::string("*.Line.Station"), " \"*.Line.Station\"");
    expectText<Attribute_ObjectLink>(std::nullopt, " 0");
    expectText<AttrVectorArrays>({{{1}, {2, 3}}, {}}, " 2\n{{ 1 } { 2 3 }  } \n{ } ");
}

TEST(AttributeKinds, ReadersTakeTheOlderAndLooserForms) {
    struct Case {
        const char* name;
        const char* text;
        std::function<void(ObjFileReader&)> check;
    };
    const Case cases[] = {
        {"bool from 7", " 7",
         [](ObjFileReader& r) {
             auto a = fresh<Attribute_Bool>();
             EXPECT_TRUE(a->read(r));
             EXPECT_TRUE(a->value());
         }},
        {"no text", " 0",
         [](ObjFileReader& r) {
             auto a = fresh<Attribute_String>();
             a->set("old");
             EXPECT_TRUE(a->read(r));
             EXPECT_EQ(a->value(), "");
         }},
        {"bool array characters", " 3 1 0x",
         [](ObjFileReader& r) {
             auto a = fresh<AttrBoolArray>();
             EXPECT_TRUE(a->read(r));
             EXPECT_EQ(a->value(), (std::vector<std::uint8_t>{1, 0, 1}));
         }},
        {"coordinate over lines", " 3\n 1\n 2\n 3",
         [](ObjFileReader& r) {
             auto a = fresh<Attribute_Coordinate>();
             EXPECT_TRUE(a->read(r));
             EXPECT_EQ(a->value(), (DCoordinate3d{1, 2, 3}));
         }},
        {"rotation without axis", " { 2 } ",
         [](ObjFileReader& r) {
             auto a = fresh<Attribute_Rotation>();
             a->set({{1, 0, 0}, 1});
             EXPECT_TRUE(a->read(r));
             EXPECT_EQ(a->value(), (AxisRotation{{0, 0, -1}, 2}));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ValueTextFile file;
        file.writeValue(c.text);
        ObjFileReader& reader = file.atValue();
        c.check(reader);
        EXPECT_TRUE(ValueTextFile::atNext(reader));
    }
}

TEST(AttributeKinds, ARealThatIsNoNumberIsWrittenAsZero) {
    ValueTextFile file;
    auto real = fresh<Attribute_Real>();
    real->set(std::nan(""));
    EXPECT_FALSE(real->isSameKindAndValue(*real));
    std::unique_ptr<Attribute_Real> readBack;
    EXPECT_EQ(roundTrip(file, *real, readBack), "\nValue 0\nnext\n");
    EXPECT_EQ(readBack->value(), 0);
}

TEST(AttributeKinds, DamagedTextsFailWithoutTakingMoreThanTheyHold) {
    struct Case {
        const char* name;
        const char* text;
        std::function<bool(ObjFileReader&)> read;
    };
    const Case cases[] = {
        {"huge count", " 2000000000 1 2",
         [](ObjFileReader& r) { return fresh<Attribute_Vector>()->read(r); }},
        {"negative count", " -1", [](ObjFileReader& r) { return fresh<AttrBoolArray>()->read(r); }},
        {"vector ends early", " 4 1 2",
         [](ObjFileReader& r) { return fresh<Attribute_Vector>()->read(r); }},
        {"no number", " 2 ( 1",
         [](ObjFileReader& r) { return fresh<Attribute_Vector>()->read(r); }},
        {"array item unclosed", " 1\n{ 1 2",
         [](ObjFileReader& r) { return fresh<AttrVectorArray>()->read(r); }},
        {"nested without brace", " 1\n 1",
         [](ObjFileReader& r) { return fresh<AttrVectorArrays>()->read(r); }},
        {"strings beyond the limit", " 1048577\n \"a\"",
         [](ObjFileReader& r) { return fresh<AttrStringArray>()->read(r); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ValueTextFile file;
        file.writeValue(c.text);
        EXPECT_FALSE(c.read(file.atValue()));
    }
}

TEST(AttributeKinds, AnEarlyEndClearsTheItemsNotRead) {
    ValueTextFile file;
    file.writeValue(" 3 7");
    auto vector = fresh<Attribute_Vector>();
    vector->set({9, 9, 9, 9});
    EXPECT_FALSE(vector->read(file.atValue()));
    EXPECT_EQ(vector->value(), (std::vector<double>{7, 0, 0}));
}

TEST(AttributeKinds, CoordinatesAndRotationsTakeOlderVectorValues) {
    auto two = fresh<Attribute_Vector>();
    two->set({4, 5});
    auto coordinate = fresh<Attribute_Coordinate>();
    coordinate->set({1, 2, 3});
    coordinate->assignFrom(*two);
    EXPECT_EQ(coordinate->value(), (DCoordinate3d{4, 5, 3}));

    struct Case {
        std::vector<double> items;
        AxisRotation expected;
    };
    const Case cases[] = {
        {{1.5, 0, 1, 0}, {{0, 1, 0}, 1.5}},
        {{1.5}, {{0, 0, -1}, 1.5}},
        {{}, {}},
    };
    for (const Case& c : cases) {
        auto vector = fresh<Attribute_Vector>();
        vector->set(c.items);
        auto rotation = fresh<Attribute_Rotation>();
        rotation->set({{1, 0, 0}, 3});
        rotation->assignFrom(*vector);
        EXPECT_EQ(rotation->value(), c.expected) << c.items.size();
    }

    auto integer = fresh<Attribute_Int>();
    integer->set(8);
    coordinate->assignFrom(*integer); // no conversion: ignored
    EXPECT_EQ(coordinate->value(), (DCoordinate3d{4, 5, 3}));
}

TEST(AttributeKinds, PaddingAVectorGivesExactlyFourItems) {
    auto vector = fresh<Attribute_Vector>();
    vector->set({1, 2});
    vector->padToFour();
    EXPECT_EQ(vector->value(), (std::vector<double>{1, 2, 0, 0}));
    vector->set({1, 2, 3, 4, 5});
    vector->padToFour();
    EXPECT_EQ(vector->value(), (std::vector<double>{1, 2, 3, 4}));
}

TEST(AttributeKinds, TheFactoryMakesEveryKindItHoldsWithItsDefault) {
    struct Case {
        int kind;
        const XQHRuntimeClass* record;
    };
    const Case cases[] = {
        {kindReal, &Attribute_Real::myClass},
        {kindVector, &Attribute_Vector::myClass},
        {kindBoolArray, &AttrBoolArray::myClass},
        {kindVectorArray, &AttrVectorArray::myClass},
        {kindStringArray, &AttrStringArray::myClass},
        {kindCoordinate, &Attribute_Coordinate::myClass},
        {kindVectorArrays, &AttrVectorArrays::myClass},
        {kindRotation, &Attribute_Rotation::myClass},
        {kindVoid, &Attribute_Void::myClass},
        {kindObjectLink, &Attribute_ObjectLink::myClass},
    };
    for (const Case& c : cases) {
        auto attribute = createAttributeOfKind(c.kind, 3, 7, nullptr, nullptr, 0);
        ASSERT_NE(attribute, nullptr) << c.kind;
        EXPECT_EQ(attribute->getMetaClass(), c.record);
        EXPECT_EQ(attribute->key(), 3u << 16 | 7);
        EXPECT_TRUE(attribute->hasFlag(Attribute::ownedByDefault));
    }
    auto rotation = createAttributeOfKind(kindRotation, 3, 7, nullptr, nullptr, 0);
    EXPECT_EQ(static_cast<Attribute_Rotation&>(*rotation).value(), (AxisRotation{{0, 0, -1}, 0}));
    EXPECT_EQ(createAttributeOfKind(99, 3, 7, nullptr, nullptr, 0), nullptr);
}

TEST(AttributeKinds, ATextCutToALengthKeepsItsPrefixForSharingHeirs) {
    auto text = fresh<Attribute_String>();
    Attribute_String heir(nullptr, 0, text.get(), 0);
    text->setText(3, "Conveyor");
    EXPECT_EQ(text->value(), "Con");
    EXPECT_EQ(heir.value(), "Con"); // still shares the record
    EXPECT_TRUE(heir.sharesValueWith(*text));
}

TEST(AttributeKinds, AnOwnArrayCountsItsItemsAndAnInheritedOneOnlyItself) {
    auto vector = fresh<Attribute_Vector>();
    const std::size_t empty = vector->memUsage();
    vector->set(std::vector<double>(100, 1.0));
    EXPECT_GE(vector->memUsage(), empty + 100 * sizeof(double));
    Attribute_Vector heir(nullptr, 0, vector.get(), 0);
    EXPECT_EQ(heir.memUsage(), Attribute_Vector::myClass.size);

    auto text = fresh<Attribute_String>();
    const std::size_t noText = text->memUsage();
    text->set("abc");
    EXPECT_EQ(text->memUsage(), noText + 3 + sizeof(std::int32_t) + 1);
}

TEST(AttributeKinds, AVoidAttributeTakesOnlyTheOwnershipOfAnyKind) {
    GraphObject* root = GraphObject::createGraphObject(nullptr, nullptr, 4);
    GraphObject* owner = GraphObject::createGraphObject(root, nullptr, 4);
    auto source = fresh<Attribute_Int>();
    Attribute_Void state(owner, 0, nullptr, 0);
    Attribute_Void sharing(owner, 0, &state, 0);
    EXPECT_FALSE(sharing.hasFlag(Attribute::owned));
    EXPECT_TRUE(sharing.sharesValueWith(state));
    sharing.assignFrom(*source); // an owning attribute of another kind
    EXPECT_TRUE(sharing.hasFlag(Attribute::owned));
    sharing.inheritFrom(&state, false, 0);
    EXPECT_FALSE(sharing.hasFlag(Attribute::owned));
    sharing.inheritFrom(nullptr, false, 0); // no source: nothing changes
    EXPECT_FALSE(sharing.hasFlag(Attribute::owned));

    ValueTextFile file;
    const std::string text = file.write([&](ObjFileWriter& w) { state.write(w); });
    EXPECT_EQ(text, "\nValue \"\"\nnext\n");
    ObjFileReader& reader = file.atValue();
    EXPECT_TRUE(state.read(reader));
    EXPECT_TRUE(ValueTextFile::atNext(reader));
    root->deleteObject();
}

TEST(AttributeKinds, ALinkResolvesItsPathAtEachUse) {
    GraphObject* root = GraphObject::createGraphObject(nullptr, nullptr, 4);
    GraphObject* holder = GraphObject::create<StationaryObject>(root, nullptr, 4);
    holder->setName("Holder");
    auto& link = static_cast<Attribute_ObjectLink&>(
        *holder->attribute(GraphObject::animationObjectAttribute));
    EXPECT_EQ(link.resolve(), nullptr); // no path
    link.setPath("*.Target");
    EXPECT_EQ(link.resolve(), nullptr);
    GraphObject* target = GraphObject::create<StationaryObject>(root, nullptr, 4);
    target->setName("Target");
    EXPECT_EQ(link.resolve(), target);

    Attribute_String older(nullptr, 0, nullptr, 0);
    older.set("*.Holder");
    link.assignFrom(older);
    EXPECT_EQ(link.value(), std::optional<std::string>("*.Holder"));
    EXPECT_EQ(link.resolve(), holder);
    root->deleteObject();
}

} // namespace
