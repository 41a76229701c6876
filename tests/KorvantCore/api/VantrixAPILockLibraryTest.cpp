// The facade's lock of a library folder, as the library information dialog asks for it.
#include "KorvantBase/ObjLink.h"
#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantCore/objects/NwObjFolder.h"
#include "KorvantCore/util/LockText.h"
#include "tests/KorvantCore/objects/ObjectModelFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class VantrixAPILockLibraryTest : public ObjectModelTest {
protected:
    VantrixAPI& api = *VantrixAPI::Vantrix();
};

TEST_F(VantrixAPILockLibraryTest, TheLinkedFolderIsLockedAndUnlockedWithItsPassword) {
    NwObjFolder* lib = folder(root, "Lib");
    ObjLink* station = object(root, "Station")->getObjLink();
    ObjLink* link = lib->getObjLink();
    EXPECT_TRUE(api.LockLibrary(nullptr, true, "secret")) << "nothing linked";
    EXPECT_TRUE(api.LockLibrary(station, true, "secret")) << "no folder";
    ASSERT_TRUE(api.LockLibrary(link, true, "secret"));
    EXPECT_EQ(lib->lockText(), encryptToLockText("secret"));
    EXPECT_EQ(NwObjFolder::lockingFolder(lib), lib);
    EXPECT_FALSE(api.LockLibrary(link, false, "wrong"));
    EXPECT_EQ(NwObjFolder::lockingFolder(lib), lib);
    EXPECT_TRUE(api.LockLibrary(link, false, "secret"));
    EXPECT_EQ(lib->lockText(), std::nullopt);
    station->forgetIt();
    link->forgetIt();
}

} // namespace
