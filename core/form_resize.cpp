// SPDX-License-Identifier: MIT
// The band spans the window; the title ends 400 twips from the right edge, the logo 100 before it.
// Nothing else follows the window's size.
#include "core/checked.h"
#include "core/frm_main.h"
#include "core/layout.h"

namespace zelvora {

void FrmMain::Form_Resize()
{
    touch(background.rect);
    background.rect.width = scaleWidth;
    touch(background.rect);

    // The title's width is that of its text in the font actually used; a negative left is set as
    // computed and only moves the title out of view.
    {
        const double titleWidth = lblTitle.rect.width;
        if (auto left = toSingle((double(scaleWidth) - titleWidth) - layout::titleRightMargin)) {
            touch(lblTitle.rect);
            lblTitle.rect.left = *left;
            touch(lblTitle.rect);
        }
    }
    // Reads back the title's left, so a failed step above leaves the logo beside the old title.
    {
        const double logoWidth = imgLogo.rect.width;
        if (auto left = toSingle((double(lblTitle.rect.left) - logoWidth) - layout::logoGap)) {
            touch(imgLogo.rect);
            imgLogo.rect.left = *left;
            touch(imgLogo.rect);
        }
    }
}

}  // namespace zelvora
