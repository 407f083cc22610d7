// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "tests/fixture.h"

namespace zelvora {

// The band spans the inner width; the title ends 400 twips from the right edge and the logo 100
// twips left of the title, whatever the width, even when that puts them out of view.
TEST(FormResize, BandTitleAndLogoFollowTheWidth)
{
    const struct { float width, titleLeft, logoLeft; } cases[] = {
        {17280, 15005, 13480},
        {10000, 7725, 6200},
        {0, -2275, -3800},
    };
    for (const auto& c : cases) {
        testing::Started w;
        w.form.setInnerSize(c.width, 12465);
        w.form.Form_Resize();
        EXPECT_EQ(w.form.background.rect.width, c.width);
        EXPECT_EQ(w.form.lblTitle.rect.left, c.titleLeft);
        EXPECT_EQ(w.form.imgLogo.rect.left, c.logoLeft);
    }
}

// Reads the title's actual width: another font still ends 400 twips from the edge.
TEST(FormResize, UsesTheTitlesMeasuredWidth)
{
    testing::Started w;
    w.form.lblTitle.rect.width = 1740;
    w.form.Form_Resize();
    EXPECT_EQ(w.form.lblTitle.rect.left + 1740 + 400, 17280);
    EXPECT_EQ(w.form.imgLogo.rect.left + 1425 + 100, w.form.lblTitle.rect.left);
}

// A step that overflows is skipped; the next step uses the title's previous left.
TEST(FormResize, FailedStepIsSkipped)
{
    testing::Started w;
    w.form.lblTitle.rect.width = -3.4e38f;
    w.form.setInnerSize(3.4e38f, 12465);
    w.form.Form_Resize();
    EXPECT_EQ(w.form.background.rect.width, 3.4e38f);
    EXPECT_EQ(w.form.lblTitle.rect.left, 15005);
    EXPECT_EQ(w.form.imgLogo.rect.left, 13480);
}

// Nothing else follows the window's size.
TEST(FormResize, FieldMapAndPanelStay)
{
    testing::Started w;
    const RectF field = w.form.field.rect, map = w.form.Picture1.rect, label = w.form.lblBase[1].rect;
    w.form.setInnerSize(5000, 3000);
    w.form.Form_Resize();
    EXPECT_EQ(w.form.field.rect, field);
    EXPECT_EQ(w.form.Picture1.rect, map);
    EXPECT_EQ(w.form.lblBase[1].rect, label);
}

}  // namespace zelvora
