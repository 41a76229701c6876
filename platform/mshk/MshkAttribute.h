// Attributes of the toolkit interface: what nodes and shapes carry besides their geometry.
// Colours are rgba arrays of four floats from 0 to 1.
#pragma once

#include "platform/mshk/MshkEntity.h"

class JtAttribute;
class JtMaterial;
class JtTexImage;
class JtXform;

class MSHK_API MshkAttribute : public MshkEntity {
public:
    int typeCode() const override { return ATTRIBUTE; }

protected:
    explicit MshkAttribute(JtAttribute& attribute);
};

class MSHK_API MshkMaterial : public MshkAttribute {
public:
    int typeCode() const override { return MATERIAL; }

    // 1 on success; 0, and nothing changes, for a component outside 0 to 1 or a null array.
    int setAmbient(const float* rgba);
    int setDiffuse(const float* rgba);
    int setSpecular(const float* rgba);
    int setEmission(const float* rgba);
    // 1 to 128; 0, and nothing changes, outside.
    int setShininess(float shininess);
    // The stored rgba, valid while the material lives and until it is changed.
    const float* getAmbient() const;
    const float* getDiffuse() const;
    const float* getSpecular() const;
    const float* getEmission() const;
    float getShininess() const;

private:
    friend class MshkEntity;
    explicit MshkMaterial(JtMaterial& material);
    JtMaterial& material() const;
};

class MSHK_API MshkTransform : public MshkAttribute {
public:
    int typeCode() const override { return TRANSFORM; }

    // 16 values row by row, used with row vectors (translation in the last row). 1.
    int setMatrix(const float* values);
    // A new array of the 16 values, which the caller gives back with
    // MshkEntityFactory::deleteMemory; 1 on success, 0 (and null) when memory is out.
    int getMatrix(double*& values) const;

private:
    friend class MshkEntity;
    explicit MshkTransform(JtXform& xform);
    JtXform& xform() const;
};

class MSHK_API MshkTexImage : public MshkAttribute {
public:
    int typeCode() const override { return TEX_IMAGE; }

    // Sides of 1 to 16384 pixels; 0 otherwise. A new size or pixel format drops the pixels.
    int setSize(int width, int height);
    // 1 RGB, 2 RGBA; 0 for any other.
    int setPixelFormat(int format);
    // 2 repeat, 1 clamp, for s, t and r (a flat image has no r to use it for, but it must be
    // 1 or 2 as well); 0 for any other.
    int setWrap(int s, int t, int r);
    void setCenter(float u, float v);
    void setTranslation(float u, float v);
    // Radians.
    void setRotation(float angle);
    void setScale(float u, float v);
    // Copies width × height pixels of 3 (RGB) or 4 (RGBA) bytes, bottom row first, from the
    // buffer the pointer points to; the caller keeps the buffer. 0 for a null pointer or
    // before a size is set.
    int setPixels(unsigned char** pixels);

private:
    friend class MshkEntity;
    explicit MshkTexImage(JtTexImage& image);
    JtTexImage& image() const;
};
