// An entity of the toolkit interface: the interface's view of one scene object (a node or an
// attribute) of the JT toolkit layer. The object owns its entity, which lives exactly as long
// as the object and shares its reference count: ref and unref on the entity are ref and unref
// on the object. Getters that hand out an entity give a counted reference, which the caller
// gives up with unref.
#pragma once

#include "platform/jt/JtPropBase.h"
#include "platform/mshk/MshkRefCounted.h"
#include "platform/mshk/MshkString.h"

class MshkProperty;

class MSHK_API MshkEntity : public MshkRefCounted, public JtCompanion {
public:
    // The type codes that isOfType answers for; an entity is of its own type and of every type
    // its type derives from.
    enum TypeCode : int {
        HIERARCHY = 34,
        ASSEMBLY = 35,
        PART = 36,
        INSTANCE = 37,
        SHAPE = 40,
        VERTEX_SHAPE = 41,
        TRI_STRIP_SET = 42,
        POLYGON_SET = 43,
        LINE_STRIP_SET = 44,
        POINT_SET = 45,
        PRIM_SET = 46,
        CYLINDER_SET = 47,
        SPHERE_SET = 48,
        ATTRIBUTE = 70,
        MATERIAL = 71,
        TRANSFORM = 72,
        TEX_IMAGE = 73,
        LIGHT = 74,
        INFINITE_LIGHT = 75,
        POINT_LIGHT = 76,
        BREP = 80,
        REGION = 81,
        SHELL = 82,
        FACE = 83,
        LOOP = 84,
        COEDGE = 85,
        EDGE = 86,
        NURBS_SURFACE = 87,
        CURVE = 88,
        XYZ_CURVE = 89,
        UV_CURVE = 90,
    };

    void ref() const override;
    void unref() const override;
    std::int32_t useCount() const override;

    virtual int typeCode() const = 0;
    // Nonzero when the entity is of that type or one derived from it.
    int isOfType(int code) const;

    // 1 on success.
    int setName(const MshkString& name);
    // The empty text when the entity has no name.
    MshkString getName() const;
    // Replaces a value under the same key. 1 on success; 0 for none.
    int addProperty(const MshkProperty* property);
    // The value of the property under the key as text (an integer written in decimal); 0 when
    // there is none.
    int getProperty(const MshkString& key, MshkString& value) const;

    JtPropBase& object() const { return object_; }

    // The entity of the object, made on first asking; null for an object of a kind the
    // interface does not show. No reference is taken.
    static MshkEntity* of(JtPropBase* object);
    // The entity of the object as a T, null when it is none; no reference is taken.
    template <class T> static T* as(JtPropBase* object) { return dynamic_cast<T*>(of(object)); }

protected:
    explicit MshkEntity(JtPropBase& object) : object_(object) {}

    // Hands out the entity with a counted reference (null stays null).
    template <class T> static T* counted(T* entity) {
        if (entity)
            entity->ref();
        return entity;
    }

private:
    template <class Entity, class Object> static MshkEntity* make(JtPropBase& object);

    JtPropBase& object_;
};
