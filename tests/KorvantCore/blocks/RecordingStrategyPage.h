// The part of a routing station's dialog page that a converter's and a turnplate's share: the
// strategy, the attribute type, the strategy's control and whether the attribute list is
// inherited, each kept as the station shows it and handed back as a test typed it.
#pragma once

#include <cstdint>
#include <string>

template <class Page> class RecordingStrategyPage : public Page {
public:
    std::int32_t strategy() const override { return strategyShown; }
    bool strategyOwn() const override { return strategyIsOwn; }
    void showStrategy(std::int32_t value, bool own) override {
        strategyShown = value;
        strategyIsOwn = own;
    }
    std::int32_t attributeType() const override { return typeShown; }
    bool attributeTypeOwn() const override { return typeIsOwn; }
    void showAttributeType(std::int32_t type, bool own) override {
        typeShown = type;
        typeIsOwn = own;
    }
    std::string strategyControlText() const override { return control; }
    bool strategyControlOwn() const override { return controlIsOwn; }
    void showStrategyControl(const std::string& text, bool own) override {
        control = text;
        controlIsOwn = own;
    }
    bool listInherited() const override { return inherited; }
    void showListInherited(bool value) override { inherited = value; }

    std::int32_t strategyShown = 0;
    bool strategyIsOwn = true;
    std::int32_t typeShown = 0;
    bool typeIsOwn = true;
    std::string control;
    bool controlIsOwn = true;
    bool inherited = false;
};
