/*
 * Writes a 3D object and its subtree as keyword text and reads it back item by item, with one
 * BlockReader for each object block. Children recurse through writeToStream and readFromStream,
 * and a Result code travels back up to tell the surrounding block whether to read on. Reading
 * leaves origin paths and inherited names pending, so resolveOriginsBelow has to run after the
 * whole text and applyPendingNameAttributes after that. Pending names, collected errors and the
 * count of open blocks are static state shared by successive reads.
 */
#include "Korvant3D/model/ObjectStreamBlock.h"

#include "Korvant3D/animation/PathTool.h"
#include "Korvant3D/model/Attribute.h"
#include "Korvant3D/model/AttributeBlock.h"
#include "Korvant3D/model/AttributeFactory.h"
#include "Korvant3D/model/Attribute_String.h"
#include "Korvant3D/model/GenObjLink.h"
#include "Korvant3D/model/GraphObject.h"
#include "Korvant3D/model/GraphObjectCreators.h"
#include "Korvant3D/model/LegacyClassMap.h"
#include "Korvant3D/model/LegacyObjectSettings.h"
#include "Korvant3D/model/LoadDepthStep.h"
#include "Korvant3D/model/ObjectBlockProgress.h"
#include "Korvant3D/model/ObjectKeywords.h"
#include "Korvant3D/model/SpecInterface.h"
#include "Korvant3D/model/TextVersion.h"
#include "Korvant3D/scene/KvContent.h"
#include "Korvant3D/scene/KvGraphic.h"
#include "Korvant3D/scene/KvObject.h"
#include "Korvant3D/scene/KvStateGroup.h"
#include "Korvant3D/scene/SceneNodeFunctions.h"
#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"

#include <memory>
#include <string_view>

namespace {

// The 3D part's data version from which a child's stored node stands in the parent's content
// node, not directly behind the parent's first graphic group.
constexpr TextVersion contentNodeVersion{1, 3, 0, 6};
// The values stored behind the softClass keyword: changing them would misread texts already
// written.
constexpr int softClassState = 1;
constexpr int softClassStatistics = 2;

// Objects whose name was read as inherited: it settles once every origin is known. Weak, so
// that an object deleted meanwhile is passed over.
std::vector<std::unique_ptr<GenObjLink<GraphObject>>> pendingNames;
std::vector<std::string> streamReadErrors;

bool streamReaderIntact(const ObjFileReader& reader) {
    return reader.formatError() == ObjFileReader::FormatError::none;
}

void logReadError(std::string text) {
    VantrixAPI::Vantrix()->WriteToConsole((text + "\n").c_str(), false);
    streamReadErrors.push_back(std::move(text));
}

// The place of the object's node among the children of its parent's content node; -1 without.
int placeInParentContent(const GraphObject& object) {
    // Any missing link gives -1, which findStoredNode treats as no stored node when the text is
    // read again.
    const GraphObject* parent = object.parent();
    if (!parent || !parent->sceneNode() || !object.sceneNode())
        return -1;
    const KvContent* content = getContent(*parent->sceneNode());
    return content ? content->findChild(object.sceneNode()) : -1;
}

int stateCount(const GraphObject& object) {
    const KvStateGroup* states = object.sceneNode() ? getStateGroup(*object.sceneNode()) : nullptr;
    return states ? states->numChildren() : 0;
}

// The reading of one object's block.
class BlockReader {
public:
    BlockReader(GraphObject& object, ObjFileReader& reader) : object_(object), reader_(reader) {
        // A load starts with its outermost block: names left by a read that failed go.
        if (openBlocks++ == 0)
            pendingNames.clear();
    }
    // A copy would run the destructor without having counted itself, and openBlocks would no
    // longer show which block is the outermost.
    BlockReader(const BlockReader&) = delete;
    BlockReader& operator=(const BlockReader&) = delete;
    ~BlockReader() { --openBlocks; }

    // Reads items until the closing brace, the end of the model or a failure. storedNodeOfAnother
    // does not stop the loop: the rest of the block is still read, so the reader stands behind the
    // brace when the parent goes on.
    int run() {
        while (result_ != ObjectStreamBlock::endOfModel &&
               result_ != ObjectStreamBlock::readFailed) {
            const char* keyword = reader_.peekKeyword();
            if (!*keyword) {
                // The text ended, or broke off damaged, inside the block.
                result_ = ObjectStreamBlock::readFailed;
                break;
            }
            if (std::string_view(keyword) == "}") {
                reader_.consumeKeyword();
                break;
            }
            if (!readItem(ObjectKeywords::numberOf(keyword)))
                return ObjectStreamBlock::endOfModel;
        }
        // Set after a failed read too. The real origin comes later, from the pending path.
        object_.setOrigin(&object_);
        if (result_ == ObjectStreamBlock::blockRead)
            LegacyObjectSettings::finishBlock(object_, reader_.commonVersion());
        if (noStoredGraphics_ && result_ != ObjectStreamBlock::readFailed &&
            result_ != ObjectStreamBlock::endOfModel)
            logReadError(std::string("The graphics of the 3D object '") + object_.getPath() +
                         "' could not be determined within the model.");
        return result_;
    }

private:
    // False at the end of the model.
    bool readItem(int number) {
        if (number >= 1 && number <= ObjectKeywords::lastAttributeKind) {
            readAttribute(number);
            return true;
        }
        switch (number) {
        case ObjectKeywords::attributeName:
            readName();
            break;
        case ObjectKeywords::origin: {
            const char* path = reader_.readString();
            object_.setPendingOriginPath(path ? path : "");
            break;
        }
        case ObjectKeywords::graphObject:
        case ObjectKeywords::object:
            readChild(number == ObjectKeywords::object);
            break;
        case ObjectKeywords::objectId:
            reader_.readString();
            break;
        case ObjectKeywords::softClass: {
            const int kind = reader_.readInt();
            // Both flags are written each time, so the kinds exclude each other: 2 clears
            // stateObject and sets statisticsObject, and a number other than 1 and 2 clears both.
            object_.setFlag(GraphObject::stateObject, kind == softClassState);
            object_.setFlag(GraphObject::statisticsObject, kind == softClassStatistics);
            break;
        }
        case ObjectKeywords::optData:
            skipEmbeddedGraphics();
            break;
        case ObjectKeywords::optIndex:
            findStoredNode(reader_.readInt());
            break;
        case ObjectKeywords::states:
            // A state group takes no count of states yet: the number is read and dropped.
            reader_.readInt();
            break;
        case ObjectKeywords::endOfModel:
            reader_.consumeKeyword();
            return false;
        case ObjectKeywords::obsolete:
            reader_.skipValue();
            break;
        default:
            // A keyword of a later version: its value goes, the block reads on.
            reader_.skipKeyword();
            break;
        }
        // A damaged reader outranks whatever the item set, storedNodeOfAnother included, and ends
        // the loop in run().
        if (!streamReaderIntact(reader_))
            result_ = ObjectStreamBlock::readFailed;
        return true;
    }

    void readName() {
        {
            // Filed again under its name, the object keeps its stored node where it stands.
            const LoadDepthStep nodesStay;
            object_.setName(reader_.readString());
        }
        if (reader_.readInt() != 0)
            if (Attribute* attribute = object_.attribute(GraphObject::nameAttribute))
                attribute->setFlag(Attribute::ownedByDefault, false);
    }

    // Reads into a temporary attribute first and only then looks for the target, because the name
    // that finds it stands inside the block. readLegacyAttribute gets the first claim; a name that
    // the object's table does not know is dropped without an error.
    void readAttribute(int number) {
        std::unique_ptr<Attribute> read = createAttributeOfKind(
            ObjectKeywords::attributeKindOf(number), 0, 0, &object_, nullptr, 0);
        reader_.consumeKeyword();
        if (!read) {
            // A kind the engine does not hold.
            reader_.skipRestOfBlock();
            if (reader_.textEnded() || !streamReaderIntact(reader_))
                result_ = ObjectStreamBlock::readFailed;
            return;
        }
        read->setFlag(Attribute::attached, false);
        // Cleared beforehand, so that takeName finds the flag set only when reading the block set
        // it.
        read->setFlag(Attribute::ownedByDefault, false);
        std::string name;
        if (!AttributeBlock::read(*read, reader_, name)) {
            result_ = ObjectStreamBlock::readFailed;
            return;
        }
        if (object_.readLegacyAttribute(*read, name.c_str(), reader_.commonVersion()))
            return;
        const int index = object_.lookupAttributeIndex(name.c_str());
        Attribute* target = index < 0 ? nullptr : object_.attribute(index);
        if (!target)
            return;
        // The target counts as unattached while it takes the value, then gets back the flag it
        // had, which need not be true.
        const bool wasAttached = target->hasFlag(Attribute::attached);
        target->setFlag(Attribute::attached, false);
        if (index == GraphObject::nameAttribute && read->isSameKind(*target))
            takeName(*target, static_cast<const Attribute_String&>(*read));
        else
            target->assignFrom(*read);
        target->setFlag(Attribute::attached, wasAttached);
    }

    // A name goes one of three ways. One owned only by default takes its state now and settles
    // after the origins are resolved; an empty one takes its state without being filed again; any
    // other is assigned, and the object is filed again if it has a parent.
    void takeName(Attribute& target, const Attribute_String& read) {
        if (read.hasFlag(Attribute::owned) && read.hasFlag(Attribute::ownedByDefault)) {
            target.takeStateFrom(read);
            pendingNames.push_back(std::make_unique<GenObjLink<GraphObject>>(&object_));
        } else if (read.value().empty()) {
            target.takeStateFrom(read);
        } else if (GraphObject* parent = object_.parent()) {
            // A container files its children by name; the stored node stays where it stands.
            const LoadDepthStep nodesStay;
            // Taken out while the old name still stands and put back once the new one does;
            // renamed in place, the object would stay filed under its old name.
            parent->removeChild(&object_);
            target.assignFrom(read);
            parent->addChild(&object_, 1);
        } else {
            target.assignFrom(read);
        }
    }

    void readChild(bool byClassName) {
        ObjectBlockProgress::step();
        reader_.consumeKeyword();
        GraphObject* child = nullptr;
        // An older text's plain object may have been found to be of another class.
        const char* legacyClass = LegacyClassMap::takeForNextObject();
        // A class from LegacyClassMap wins over the stored name, but the stored name must still be
        // read to move the reader past it.
        if (byClassName) {
            const char* stored = reader_.readString();
            const std::string className = legacyClass ? legacyClass : stored ? stored : "";
            child = GraphObjectCreators::createByClassName(&object_, className.c_str());
        } else if (legacyClass) {
            child = GraphObjectCreators::createByClassName(&object_, legacyClass);
        } else {
            child = GraphObject::createGraphObject(&object_, nullptr, 0);
        }
        // A class that cannot be created costs only its own block: it is skipped with everything
        // below it and the parent reads on, unless the text ended or broke inside it.
        if (!child) {
            reader_.skipRestOfBlock();
            if (reader_.textEnded() || !streamReaderIntact(reader_))
                result_ = ObjectStreamBlock::readFailed;
            return;
        }
        const int answer = child->readFromStream(reader_);
        if (answer == ObjectStreamBlock::blockRead)
            return;
        // A child stored with its class name is kept although its node belongs to another object;
        // a plain one is deleted below and this block reads on.
        if (byClassName && answer == ObjectStreamBlock::storedNodeOfAnother) {
            if (!streamReaderIntact(reader_))
                result_ = ObjectStreamBlock::readFailed;
            return;
        }
        delete child;
        if (byClassName) {
            // The answer, such as readFailed or endOfModel, becomes this block's own and stops its
            // loop, so that a failure far down is logged by one surrounding object after another,
            // from the inside out.
            logReadError(std::string("Error while reading object '") + object_.getPath() + "'.");
            result_ = answer;
        } else if (answer == ObjectStreamBlock::readFailed) {
            // A damaged text is no success of the block around it either.
            result_ = answer;
        }
    }

    // The embedded graphics are the stored scene's; the block only steps over their bytes.
    void skipEmbeddedGraphics() {
        reader_.consumeKeyword();
        const int byteCount = reader_.readInt();
        if (byteCount > 0)
            reader_.skipBytes(static_cast<std::size_t>(byteCount));
        // If this token is the brace that closes the graphics, leaving it would make run() take it
        // for the object's own and end the block early.
        reader_.peekKeyword();
        reader_.consumeKeyword();
        noStoredGraphics_ = true;
    }

    // Links the object to the node at its written place under the parent. The parent's own node
    // must be attached by then, which holds because write() puts the place ahead of the children.
    // Without a usable node, the object's present node, if any, moves into the parent's content,
    // and run() logs the loss.
    void findStoredNode(int place) {
        GraphObject* parent = object_.parent();
        if (parent && place >= 0 && parent->sceneNode()) {
            const JtGroup* holder = nullptr;
            if (olderThan(reader_.commonVersion(), contentNodeVersion)) {
                holder = parent->sceneNode();
                // Old places count from behind a leading graphic group: with one at child 0, a
                // stored place of 2 means child 3.
                if (holder->numChildren() > 0 && holder->child(0)->isA(KvGraphic::classType()))
                    ++place;
            } else {
                holder = getContent(*parent->sceneNode());
            }
            JtNode* node = holder && place < holder->numChildren() ? holder->child(place) : nullptr;
            if (node && node->isA(KvObject::classType())) {
                auto* stored = static_cast<KvObject*>(node);
                // Two objects must not share a node, so one that already has another owner is left
                // to it. A node without an owner, or owned by this object, is attached.
                const GraphObject* owner = stored->getGraphObject();
                if (owner && owner != &object_) {
                    result_ = ObjectStreamBlock::storedNodeOfAnother;
                    return;
                }
                object_.attachLoadedSceneNode(JtRef<KvObject>(stored), reader_.commonVersion());
                return;
            }
        }
        if (parent && parent->sceneNode() && object_.sceneNode())
            moveNodeToContent(*object_.sceneNode(), *getOrCreateContent(*parent->sceneNode()));
        noStoredGraphics_ = true;
    }

    // Block readers alive at the moment. With a parent and a child open it is 2, and it returns to
    // 1 after the child, so pendingNames survives from sibling to sibling and the constructor
    // empties it only when the count starts from 0 again.
    static inline int openBlocks = 0;
    GraphObject& object_;
    ObjFileReader& reader_;
    int result_ = ObjectStreamBlock::blockRead;
    bool noStoredGraphics_ = false;
};

} // namespace

// The reader acts on items as they come, so order matters: the place goes ahead of attributes and
// children, and the node is attached before they are read.
void ObjectStreamBlock::write(const GraphObject& object, ObjFileWriter& writer) {
    if (&object != currentRoot) {
        writer.writeKeyword(ObjectKeywords::textOf(ObjectKeywords::optIndex));
        writer.writeSpacedInt(placeInParentContent(object));
        writer.writeKeyword(ObjectKeywords::textOf(ObjectKeywords::states));
        writer.writeSpacedInt(stateCount(object));
    }
    ObjectBlockProgress::step();
    writer.writeKeyword(ObjectKeywords::textOf(ObjectKeywords::attributeName));
    writer.writeString(object.getName());
    writer.writeSpacedInt(object.hasOwnName() ? 1 : 0);
    // A path still pending wins over the link, since the link does not show the intended origin
    // until the path is resolved. Saving such an object keeps its reference.
    if (!object.pendingOriginPath().empty()) {
        writer.writeKeyword(ObjectKeywords::textOf(ObjectKeywords::origin));
        writer.writeString(object.pendingOriginPath().c_str());
    } else if (GraphObject* origin = object.originLink()) {
        writer.writeKeyword(ObjectKeywords::textOf(ObjectKeywords::origin));
        writer.writeString(origin->getPath());
    }
    for (int i = 0; i < object.attributeCount(); ++i) {
        const Attribute* attribute = object.attribute(i);
        if (!attribute || object.skipAttributeOnWrite(*attribute, writer))
            continue;
        writer.beginBlock(attribute->getMetaClass()->name);
        AttributeBlock::write(*attribute, writer);
        writer.endBlock();
    }
    for (const GraphObject* child = object.firstChild(); child; child = child->nextSibling()) {
        // The handles and lines of a path being edited are the view's, not the model's.
        if (child->isKindOf(PathTool::myClass))
            continue;
        writer.beginBlock(ObjectKeywords::textOf(ObjectKeywords::object));
        writer.writeString(child->getMetaClass()->name);
        child->writeToStream(writer);
        writer.endBlock();
    }
    if (object.hasFlag(GraphObject::statisticsObject)) {
        writer.writeKeyword(ObjectKeywords::textOf(ObjectKeywords::softClass));
        writer.writeSpacedInt(softClassStatistics);
    }
}

int ObjectStreamBlock::read(GraphObject& object, ObjFileReader& reader) {
    return BlockReader(object, reader).run();
}

void ObjectStreamBlock::resolveOriginsBelow(GraphObject& object) {
    object.resolveOrigin();
    for (GraphObject* child = object.firstChild(); child; child = child->nextSibling())
        resolveOriginsBelow(*child);
}

// Has to follow resolveOriginsBelow: until then an object just read is its own origin and would
// inherit its name from itself.
void ObjectStreamBlock::applyPendingNameAttributes() {
    for (const std::unique_ptr<GenObjLink<GraphObject>>& link : pendingNames) {
        GraphObject* object = link->object();
        Attribute* name = object ? object->attribute(GraphObject::nameAttribute) : nullptr;
        if (!name)
            continue;
        if (name->hasFlag(Attribute::keepOwnValue)) {
            name->setFlag(Attribute::ownedByDefault, false);
        } else {
            GraphObject* origin = object->getOrigin();
            name->inheritFrom(origin ? origin->attribute(name->index()) : nullptr,
                              name->hasFlag(Attribute::attached), 0);
        }
        // A name that comes out as owned counts as a real own name from here on, no longer as one
        // by default.
        if (name->hasFlag(Attribute::owned))
            name->setFlag(Attribute::ownedByDefault, false);
    }
    pendingNames.clear();
}

// A reference to the live list: later reads add to it and clearReadErrors empties it, so copy what
// has to last.
const std::vector<std::string>& ObjectStreamBlock::readErrors() {
    return streamReadErrors;
}

void ObjectStreamBlock::clearReadErrors() {
    streamReadErrors.clear();
}
