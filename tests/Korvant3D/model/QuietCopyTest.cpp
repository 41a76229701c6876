/*
 * Copies attribute values quietly between two objects and counts the change notices the target
 * receives. The copy must deliver the values without a notice, and a normal change afterwards must
 * still be heard.
 */
#include "Korvant3D/model/Attribute_Int.h"
#include "Korvant3D/model/Attribute_String.h"
#include "Korvant3D/model/MovableObject.h"

#include <gtest/gtest.h>

namespace {

// Counts what the object hears of its attributes' changes.
class ListeningUnit : public MovableObject {
public:
    using MovableObject::MovableObject;
    // Counts first and then passes the notice on, so the object behaves as a MovableObject
    // otherwise.
    void attributeChanged(Attribute* attribute, const void* source) override {
        ++changes;
        MovableObject::attributeChanged(attribute, source);
    }
    int changes = 0;
};

TEST(QuietCopy, SettingsAreTakenOverWithoutAnnouncement) {
    auto* source = GraphObject::create<MovableObject>(nullptr, nullptr, 4);
    auto* target = GraphObject::create<ListeningUnit>(nullptr, nullptr, 4);
    source->setName("Carrier");
    static_cast<Attribute_Int*>(source->attribute(GraphObject::muSideToAttachAttribute))->set(7);
    // Drops whatever was counted while the target was created, so that only the copy counts.
    target->changes = 0;
    target->copyAttributeValuesQuietly(*source);
    EXPECT_EQ(target->changes, 0);
    EXPECT_STREQ(target->getName(), "Carrier");
    EXPECT_EQ(static_cast<Attribute_Int*>(target->attribute(GraphObject::muSideToAttachAttribute))
                  ->value(),
              7);
    // Attached as before: a later change is announced.
    EXPECT_TRUE(target->attribute(GraphObject::nameAttribute)->hasFlag(Attribute::attached));
    target->setName("Other");
    // How many notices one renaming causes is left open; at least one must arrive.
    EXPECT_GT(target->changes, 0);
    source->deleteObject();
    target->deleteObject();
}

} // namespace
