/*
 * Checks that copied UTF-8 text reaches the current clipboard provider as UTF-16.
 * copyStringToClipboard and current() both go through the provider last installed, and installing
 * null brings back the default one with its text intact. As that choice is process-wide, the
 * fixture resets it after each test.
 */
#include "KorvantBase/Clipboard.h"

#include "platform/clipboard/ClipboardProvider.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

// A clipboard that another program holds: every attempt to take it fails.
class BusyClipboard : public ClipboardProvider {
public:
    bool setText(std::u16string_view) override {
        ++attempts;
        return false;
    }
    std::optional<std::u16string> text() const override { return u"held elsewhere"; }

    int attempts = 0;
};

class ClipboardTest : public testing::Test {
protected:
    void TearDown() override { ClipboardProvider::install(nullptr); }
};

} // namespace

TEST_F(ClipboardTest, CopiesUtf8AsUnicodeText) {
    // The literal is split because a hex escape takes in every hex digit that follows: unsplit,
    // the "e" would become part of \x9F.
    BaseDLL::copyStringToClipboard("Gr\xC3\xB6\xC3\x9F"
                                   "e \xE6\x9D\xB1 \xF0\x9F\x98\x80");
    EXPECT_EQ(ClipboardProvider::current().text(), u"Größe 東 \U0001F600");
    BaseDLL::copyStringToClipboard("");
    // An empty string is copied as empty text, which differs from having no text at all.
    EXPECT_EQ(ClipboardProvider::current().text(), u"");
}

TEST_F(ClipboardTest, NullTextLeavesTheClipboardAlone) {
    BaseDLL::copyStringToClipboard("kept");
    BaseDLL::copyStringToClipboard(nullptr);
    EXPECT_EQ(ClipboardProvider::current().text(), u"kept");
}

TEST_F(ClipboardTest, AnInstalledClipboardTakesOverAndCanBeRemoved) {
    BaseDLL::copyStringToClipboard("before");
    BusyClipboard busy;
    ClipboardProvider::install(&busy);
    BaseDLL::copyStringToClipboard("lost");
    // A refused copy is not tried again.
    EXPECT_EQ(busy.attempts, 1);
    EXPECT_EQ(ClipboardProvider::current().text(), u"held elsewhere");

    // Must come before busy goes out of scope, as the provider is held by address.
    ClipboardProvider::install(nullptr);
    EXPECT_EQ(ClipboardProvider::current().text(), u"before");
}
