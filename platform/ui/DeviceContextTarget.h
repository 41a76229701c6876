// The Qt side of a device context: the painter it draws with, the pixels it owns when it owns
// any, and the pen, brush and text settings applied before each drawing. Seen only by the
// sources of this folder.
#pragma once

#include "platform/ui/DeviceContext.h"

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <QTransform>

#include <memory>

struct DeviceContext::Target {
    std::unique_ptr<QImage> image;
    std::unique_ptr<QPainter> ownPainter;
    QPainter* painter = nullptr;
    QPen pen;
    QBrush brush;
    QColor textColor = Qt::black;
    QColor backgroundColor = Qt::white;
    bool transparentBackground = false;
    DeviceContext::MixMode mixMode = DeviceContext::copyPen;
    QFont font;

    QTransform transform(const DeviceContext::Transform& world, DeviceContext::Point origin) const {
        return QTransform(world.m11, world.m12, world.m21, world.m22, world.dx + origin.x,
                          world.dy + origin.y);
    }
    // The painter ready for fills; null without one.
    QPainter* begin() {
        if (!painter)
            return nullptr;
        painter->setRenderHint(QPainter::Antialiasing, false);
        painter->setCompositionMode(mixMode == DeviceContext::invertPixels
                                        ? QPainter::RasterOp_NotDestination
                                        : QPainter::CompositionMode_SourceOver);
        painter->setBackgroundMode(transparentBackground ? Qt::TransparentMode : Qt::OpaqueMode);
        painter->setBackground(backgroundColor);
        return painter;
    }
    QPainter* beginStroke() {
        QPainter* ready = begin();
        if (ready) {
            ready->setPen(pen);
            ready->setBrush(Qt::NoBrush);
        }
        return ready;
    }
    QPainter* beginShape() {
        QPainter* ready = begin();
        if (ready) {
            ready->setPen(pen);
            ready->setBrush(brush);
        }
        return ready;
    }
    void takeStyleOf(const Target& other) {
        pen = other.pen;
        brush = other.brush;
        textColor = other.textColor;
        backgroundColor = other.backgroundColor;
        transparentBackground = other.transparentBackground;
        mixMode = other.mixMode;
        font = other.font;
    }
};
