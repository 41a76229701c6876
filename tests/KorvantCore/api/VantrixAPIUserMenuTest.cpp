// A frame's user menu reached through the facade by the link to the frame.
#include "KorvantBase/ObjLink.h"
#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantCore/blocks/Place.h"
#include "KorvantCore/reports/UserMenu.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using UserMenuFacadeTest = ModelTest;

TEST_F(UserMenuFacadeTest, TheFrameALinkNamesGivesItsMenuAndOtherLinksNone) {
    VantrixAPI& api = *VantrixAPI::Vantrix();
    ObjLink* frameLink = frame->getObjLink();
    ObjLink* placeLink = add<Place>("Store")->getObjLink();
    ObjLink* empty = ObjLink::getTheEmptyObjLink();
    EXPECT_EQ(api.GetUserMenu(frameLink), nullptr) << "no menu yet";
    auto menu = std::make_unique<UserMenu>();
    UserMenu* own = menu.get();
    frame->setUserMenu(std::move(menu));
    EXPECT_EQ(api.GetUserMenu(frameLink), own);
    EXPECT_EQ(api.GetUserMenu(placeLink), nullptr);
    EXPECT_EQ(api.GetUserMenu(empty), nullptr);
    EXPECT_EQ(api.GetUserMenu(static_cast<ObjLink*>(nullptr)), nullptr);

    // Without an open window the frame's tab is not shown, but it is a frame.
    EXPECT_EQ(api.ShowUserMenu(frameLink), 1);
    EXPECT_EQ(api.ShowUserMenu(placeLink), -1);
    EXPECT_EQ(api.ShowUserMenu(empty), -1);
    EXPECT_EQ(api.ShowUserMenu(static_cast<ObjLink*>(nullptr)), 0);
    for (ObjLink* link : {frameLink, placeLink, empty})
        link->forgetIt();
}

} // namespace
