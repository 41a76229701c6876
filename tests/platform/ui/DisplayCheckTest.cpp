// Whether the main window can be shown, asked before any Qt application exists.
#include "platform/ui/DisplayCheck.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace {

// Each case sets all three variables, so all three are saved; saved_ matches this array by index.
constexpr const char* variables[] = {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"};

// The display's variables of the process, set for a case and put back after the test.
class DisplayCheckTest : public testing::Test {
protected:
    // Each value is copied into a string, because the pointer getenv returns may not survive a
    // later setenv or unsetenv. An empty optional marks a variable that was unset, which differs
    // from one set to an empty text.
    void SetUp() override {
        for (const char* name : variables) {
            const char* value = std::getenv(name);
            saved_.push_back(value ? std::optional<std::string>(value) : std::nullopt);
        }
    }
    void TearDown() override {
        for (std::size_t i = 0; i < saved_.size(); ++i)
            set(variables[i], saved_[i] ? saved_[i]->c_str() : nullptr);
    }

    // A null value removes the variable; the 1 lets setenv replace a value that is already there.
    static void set(const char* name, const char* value) {
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }

private:
    std::vector<std::optional<std::string>> saved_;
};

TEST_F(DisplayCheckTest, APlatformNeedsItsDisplay) {
    struct Case {
        const char* platform;
        const char* display;
        const char* wayland;
        std::vector<const char*> arguments;
        bool available;
    };
    // Each platform is judged by its own display: "wayland" with only DISPLAY set is refused,
    // while "wayland;xcb" passes since its second entry finds ":0". A -platform argument outweighs
    // the variable in both directions, as the last two cases show.
    const Case cases[] = {
        {nullptr, nullptr, nullptr, {}, false},
        {nullptr, ":0", nullptr, {}, true},
        {nullptr, nullptr, nullptr, {"-display", ":1"}, true},
        {"offscreen", nullptr, nullptr, {}, true},
        {"xcb", nullptr, nullptr, {}, false},
        {"wayland", ":0", nullptr, {}, false},
        {"wayland", nullptr, "wayland-0", {}, true},
        {"wayland;xcb", ":0", nullptr, {}, true},
        {"xcb:nograb", ":0", nullptr, {}, true},
        {"xcb", nullptr, nullptr, {"-platform", "offscreen"}, true},
        {"offscreen", nullptr, nullptr, {"-platform", "xcb"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.platform ? c.platform : "-") + " " +
                     (c.display ? c.display : "-") + " " + (c.wayland ? c.wayland : "-"));
        set("QT_QPA_PLATFORM", c.platform);
        set("DISPLAY", c.display);
        set("WAYLAND_DISPLAY", c.wayland);
        // The case is const, so a copy takes the program name in front, where argv[0] belongs;
        // {"-display", ":1"} becomes three arguments.
        std::vector<const char*> arguments = c.arguments;
        arguments.insert(arguments.begin(), "Korvant14");
        EXPECT_EQ(DisplayCheck::available(static_cast<int>(arguments.size()), arguments.data()),
                  c.available);
    }
}

} // namespace
