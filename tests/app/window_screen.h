// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/simulator.h"
#include "display/view_cursor.h"
#include "render/display_painting.h"

#include <QBackingStore>
#include <QByteArray>
#include <QImage>
#include <QPainter>
#include <QWidget>
#include <cmath>
#include <memory>

namespace nalvor::test {

// The screen scale that the test run asks Qt for; 1 when it asks for none.
inline double RequestedScale()
{
    const QByteArray scale = qgetenv("QT_SCALE_FACTOR");
    return scale.isEmpty() ? 1.0 : scale.toDouble();
}

// The device pixels of a widget in its window: a scale such as 1.25 can put its edges between
// two pixels, and each edge pixel then goes to the widget that covers the larger part of it.
inline QRect DeviceArea(const QWidget& widget)
{
    const QWidget& window = *widget.window();
    const double ratio = window.devicePixelRatio();
    const QRect logical(widget.mapTo(&window, QPoint(0, 0)), widget.size());
    const auto device = [ratio](int position) { return qRound(position * ratio); };
    return QRect(QPoint(device(logical.left()), device(logical.top())),
        QPoint(device(logical.right() + 1) - 1, device(logical.bottom() + 1) - 1));
}

// Every device pixel that the widget touches, whole or in part.
inline QSize DeviceSize(const QWidget& widget)
{
    const double ratio = widget.window()->devicePixelRatio();
    const QSize size = widget.size();
    return { static_cast<int>(std::ceil(size.width() * ratio - 1e-6)),
        static_cast<int>(std::ceil(size.height() * ratio - 1e-6)) };
}

// The widget's part of what its window holds on the screen: the window's backing store, which
// its last flush put there, in device pixels. A null image when the store is no image.
inline QImage OnScreen(const QWidget& widget)
{
    QPaintDevice* store = widget.window()->backingStore()->paintDevice();
    if (store->devType() != QInternal::Image) {
        return {};
    }
    return static_cast<QImage*>(store)->copy(DeviceArea(widget));
}

class NoCursor final : public ViewCursor
{
public:
    void ShowWaitCursor() override { }
    void ShowArrowCursor() override { }
};

// What the window's paint must leave: the display drawn into an image of the view's device
// size, as a file is, from a copy of the state that the window paints from.
inline QImage RenderedOffscreen(const Simulator& state, QSize deviceSize)
{
    auto sim = std::make_unique<Simulator>(state);
    QImage image(deviceSize, QImage::Format_RGB32);
    QPainter painter(&image);
    NoCursor cursor;
    PaintDisplayOn(painter, image.rect(), *sim, cursor);
    return image;
}

// The number of pixels that differ, and the first of them.
struct Difference
{
    int pixels = 0;
    QPoint first;
};

inline Difference Compare(const QImage& a, const QImage& b)
{
    Difference difference;
    const QImage left = a.convertToFormat(QImage::Format_RGB32);
    const QImage right = b.convertToFormat(QImage::Format_RGB32);
    if (left.size() != right.size()) {
        return { left.width() * left.height(), QPoint() };
    }
    for (int y = 0; y < left.height(); ++y) {
        for (int x = 0; x < left.width(); ++x) {
            if (left.pixel(x, y) != right.pixel(x, y)) {
                if (difference.pixels++ == 0) {
                    difference.first = QPoint(x, y);
                }
            }
        }
    }
    return difference;
}

} // namespace nalvor::test
