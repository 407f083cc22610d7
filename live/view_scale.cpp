// SPDX-License-Identifier: MIT
#include "live/view_scale.h"

#include <algorithm>
#include <cmath>

#include "core/frm_main.h"
#include "core/layout.h"

namespace zelvora {

SizeF designContent(const FrmMain& form)
{
    double right = std::max({form.Image1.rect.right(), form.field.rect.right(), form.Picture1.rect.right()});
    double bottom = std::max({form.Image1.rect.bottom(), form.background.rect.bottom(), form.field.rect.bottom(),
                              form.Picture1.rect.bottom()});
    for (const Label* label : form.labels()) {
        if (label == &form.lblTitle) continue;
        // A right-aligned label grows to the left: its design edge is where it ends.
        right = std::max({right, label->rect.right(), double(label->designRight)});
        bottom = std::max(bottom, label->rect.bottom());
    }
    const double margin = double(form.field.rect.left) - double(form.Image1.rect.left);
    right += margin;
    // The logo and the title stand at the right edge, above the panel; keep them clear of the frame.
    const double titleGroup = double(form.Image1.rect.right()) + form.imgLogo.rect.width + layout::logoGap +
                              form.lblTitle.rect.width + layout::titleRightMargin;
    bottom = std::max({bottom, form.lblTitle.rect.bottom(), form.imgLogo.rect.bottom()});
    return {float(std::max(right, titleGroup)), float(bottom)};
}

void ViewScale::setWindowSize(double widthDip, double heightDip)
{
    widthDip_ = widthDip;
    heightDip_ = heightDip;
}

double ViewScale::automaticScale() const
{
    const double fitX = widthDip_ * twipsPerPixel / content_.width;
    const double fitY = heightDip_ * twipsPerPixel / content_.height;
    return std::clamp(std::min(fitX, fitY), smallestScale, 1.0);
}

double ViewScale::scale() const
{
    return zoomPercent_ ? *zoomPercent_ / 100.0 : automaticScale();
}

void ViewScale::zoomIn()
{
    // The next step strictly above what shows now, so the first press always makes it larger;
    // the small allowance keeps 100% from counting as 99.999...
    const double steps = std::floor(currentPercent() / zoomStepPercent + 1e-6);
    zoomPercent_ = std::clamp(int(steps + 1) * zoomStepPercent, minZoomPercent, maxZoomPercent);
}

void ViewScale::zoomOut()
{
    // A window so small that it shows less than 50% already keeps what it shows: smaller is never larger.
    if (currentPercent() <= minZoomPercent) return;
    const double steps = std::ceil(currentPercent() / zoomStepPercent - 1e-6);
    zoomPercent_ = std::max(minZoomPercent, int(steps - 1) * zoomStepPercent);
}

SizeF ViewScale::modelInnerSize() const
{
    const PointF size = toModel({widthDip_, heightDip_});
    return {float(size.x), float(size.y)};
}

PointF ViewScale::toModel(PointF windowDip) const
{
    const double s = scale();
    return {windowDip.x * twipsPerPixel / s, windowDip.y * twipsPerPixel / s};
}

PointF ViewScale::toWindow(PointF twips) const
{
    const double s = scale();
    return {twips.x * s / twipsPerPixel, twips.y * s / twipsPerPixel};
}

}  // namespace zelvora
