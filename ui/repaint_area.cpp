// SPDX-License-Identifier: MIT
#include "ui/repaint_area.h"

#include <cmath>

#include "ui/qt_host.h"

namespace zelvora {

using draw::DeviceRect;

namespace {

/// The fewest logical pixels that are a whole number of device pixels at this ratio (1 at whole
/// ratios, 2 at 1.5, 4 at 1.25 and 1.75), or 0 where no small number is.
int commonPixels(qreal devicePixelRatio)
{
    for (int n = 1; n <= 8; ++n) {
        const double device = n * devicePixelRatio;
        if (std::abs(device - std::round(device)) < 1e-9) return n;
    }
    return 0;
}

}  // namespace

QRegion onDeviceGrid(const QRegion& changed, qreal devicePixelRatio)
{
    const int n = commonPixels(devicePixelRatio);
    if (n == 1) return changed;
    QRegion out;
    for (const QRect& r : changed) {
        // A ratio without a small common grid: a pixel more on each side than any rounding takes.
        if (n == 0) {
            out += r.adjusted(-1, -1, 1, 1);
            continue;
        }
        const auto down = [n](int v) { return v >= 0 ? v / n * n : -((-v + n - 1) / n * n); };
        const int left = down(r.left()), top = down(r.top());
        const int right = down(r.x() + r.width() + n - 1), bottom = down(r.y() + r.height() + n - 1);
        out += QRect(left, top, right - left, bottom - top);
    }
    return out;
}

QRegion toLogical(const std::vector<DeviceRect>& device, qreal ratio, QPointF offset)
{
    QRegion out;
    for (const DeviceRect& d : device)
        out += QRectF(d.x / ratio - offset.x(), d.y / ratio - offset.y(), d.w / ratio, d.h / ratio).toAlignedRect();
    return out;
}

QRect toWindow(const RectF& twips, double scale)
{
    if (scale == 1.0) return toPixels(twips);
    const double s = scale / twipsPerPixel;
    return QRectF(twips.left * s, twips.top * s, twips.width * s, twips.height * s).toAlignedRect();
}

}  // namespace zelvora
