// The hover text of an object: its name and label, then what a "Tooltip" attribute, a method's
// leading comment or the object's class tells.
#include "KorvantCore/frames/ObjectTooltip.h"

#include "KorvantBase/TextConversion.h"
#include "KorvantCore/attributes/FreeAttr.h"
#include "KorvantCore/blocks/Drain.h"
#include "KorvantCore/blocks/NW_Way.h"
#include "KorvantCore/blocks/NwSource.h"
#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/elements/ProdElement.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/frames/NwArc.h"
#include "KorvantCore/methods/MethodCore.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/transport/Vehicle.h"
#include "KorvantCore/util/ResMessage.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"
#include "tests/KorvantCore/events/MemberRequest.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

namespace {

class ObjectTooltipTest : public ModelTest {
protected:
    // The text as UTF-8; nullopt for a null answer.
    static std::optional<std::string> tooltipOf(NwObj* object, bool withName = true,
                                                bool detailed = true) {
        const char16_t* text = buildObjectTooltip(object, withName, detailed);
        if (!text)
            return std::nullopt;
        return BaseDLL::toUtf8String(text);
    }
    static void giveAttribute(NwIcon& icon, const char* name, std::uint32_t type,
                              const char* value) {
        std::unique_ptr<FreeAttr> attribute = icon.newAttribute(name, type);
        if (type == FreeAttr::typeString)
            ASSERT_TRUE(attribute->setFromText(value));
        else
            attribute->method()->setSource(value);
        icon.insertAttribute(std::move(attribute), -1);
    }
    static std::string text(std::uint32_t number) { return loadResourceStringUtf8(number); }
};

TEST_F(ObjectTooltipTest, NamesAndBodiesJoinAsTheObjectsTellThem) {
    auto* shipping = add<Drain>("Shipping");
    giveAttribute(*shipping, "Tooltip", FreeAttr::typeString, "Ready to ship");
    auto* quiet = add<Drain>("Quiet");
    giveAttribute(*quiet, "Tooltip", FreeAttr::typeString, "");
    auto* spaced = add<Drain>("Spaced");
    giveAttribute(*spaced, "Tooltip", FreeAttr::typeString, "left\tright\r\nnext\rline");
    auto* asking = add<Drain>("Asking");
    giveAttribute(*asking, "Tooltip", FreeAttr::typeMethod, "-> string\nreturn ?.Name");
    TestMethod* counting = method(frame, "Counting");
    counting->core().setSource("-- Counts the parts.\n--Twice.\nreturn 1\n-- not this\n");
    TestMethod* plain = method(frame, "Plain");
    plain->core().setSource("return 1\n");
    auto* from = add<NwSource>("From");
    auto* to = add<Drain>("To");
    NwArc* arc = connect(from, to);
    ASSERT_NE(arc, nullptr);
    const std::string arcName = arc->getName();
    TestObject unnamedObject("");
    NwObj* unnamed = &unnamedObject;
    auto* labelled = add<Drain>("Labelled");
    labelled->setLabel(u"Main gate", 0);
    giveAttribute(*labelled, "Tooltip", FreeAttr::typeString, "Open");

    struct Case {
        const char* what;
        NwObj* object;
        bool withName;
        std::optional<std::string> shown;
    };
    const Case cases[] = {
        {"a string attribute", shipping, true, "Shipping:\nReady to ship"},
        {"an empty string attribute", quiet, true, "Quiet"},
        {"without the name", shipping, false, "Ready to ship"},
        {"tabs and carriage returns", spaced, true, "Spaced:\nleft right\nnextline"},
        {"a method run with the object as receiver", asking, true, "Asking:\nAsking"},
        {"a method's leading comment", counting, true, "Counting:\nCounts the parts.\nTwice.\n"},
        {"a method without a comment", plain, true, "Plain"},
        {"a connector in one frame", arc, true, arcName + ":\nFrom   --->---   To"},
        {"a label", labelled, true, "Labelled [Main gate]:\nOpen"},
        {"no name and no body", unnamed, true, std::nullopt},
        {"a name left out and no body", plain, false, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(tooltipOf(c.object, c.withName), c.shown) << c.what;
}

TEST_F(ObjectTooltipTest, AMethodsCommentEndsBeforeTheLineThatPassesTheLimit) {
    const std::string line = "-- " + std::string(999, 'x') + "\n";
    TestMethod* longer = method(frame, "Longer");
    longer->core().setSource((line + line + "return 1\n").c_str());
    EXPECT_EQ(tooltipOf(longer, false), std::string(999, 'x') + "\n")
        << "two lines of 1000 bytes pass 1599";
}

TEST_F(ObjectTooltipTest, TheControllerShowsItsTimeAndItsEnd) {
    run(2);
    const std::string shown = tooltipOf(controller).value_or("");
    const std::string timeLine = text(9157) + std::string(": ") + controller->currentTimeText();
    EXPECT_EQ(shown.rfind(std::string(controller->getName()) + ":\n" + timeLine, 0), 0u) << shown;
    EXPECT_NE(shown.find("\n" + text(8940) + ": "), std::string::npos) << shown;
    EXPECT_EQ(tooltipOf(controller, true, false), std::string(controller->getName()))
        << "the times are details";
}

class VehicleTooltipTest : public ObjectTooltipTest {
protected:
    // Source -> A -> D -> drain; the transporter is on A at 2 s, bound for D.
    void SetUp() override {
        ObjectTooltipTest::SetUp();
        transporter = new Vehicle(nullptr, NwObj::modeNewClass);
        transporter->setName("Transporter", 11);
        root->adopt(transporter, false);
        auto* source = add<NwSource>("Source");
        a = add<NW_Way>("A");
        d = add<NW_Way>("D");
        auto* drain = add<Drain>("Drain");
        source->path().assignObject(transporter);
        source->setNumber(1);
        connect(source, a);
        connect(a, d);
        connect(d, drain);
        run(2);
        vehicle = static_cast<Vehicle*>(transporter->findInstance(1));
        ASSERT_NE(vehicle, nullptr);
        ASSERT_EQ(vehicle->element(), MatCarrier::carrierOf(a)->getElement());
    }

    Vehicle* transporter = nullptr;
    Vehicle* vehicle = nullptr;
    NW_Way* a = nullptr;
    NW_Way* d = nullptr;
};

TEST_F(VehicleTooltipTest, AVehicleShowsWhereItIsWhereItGoesAndItsRoute) {
    ASSERT_EQ(Request("Destination").object(d).assign(*vehicle).getErrorNumber(), 0u);
    vehicle->setRouteObjects({a, d});
    const std::string shown = tooltipOf(vehicle).value_or("");
    const std::string path = vehicle->getPath().value();
    EXPECT_EQ(shown.rfind(std::string(vehicle->getName()) + ":\n" + path, 0), 0u) << shown;
    std::string destination =
        ResMessage::loadUtf8With1(9264, MsgArg::fromString(d->getPath().value().c_str()))
            .formatUtf8();
    destination.pop_back();
    const std::string route = text(Vehicle::routeTextMessage) + std::string("\n=> ") +
                              a->getPath().value() + "\n     " + d->getPath().value();
    EXPECT_NE(shown.find("\n" + destination + route), std::string::npos) << shown;
    EXPECT_EQ(text(Vehicle::routeTextMessage).find("Route:"), 2u);

    vehicle->setRouteObjects({d});
    EXPECT_EQ(tooltipOf(vehicle).value_or("").find(text(Vehicle::routeTextMessage)),
              std::string::npos)
        << "a route of one entry shows no route";
    EXPECT_EQ(tooltipOf(vehicle, true, false), std::string(vehicle->getName()))
        << "where it is and goes are details";
}

} // namespace
