// SPDX-License-Identifier: MIT
// On a screen of two pixels per point the images come from their pictures
// drawn at twice the resolution, not from the normal ones enlarged.
#include <gtest/gtest.h>

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <memory>
#include <ostream>

#include "bit_btn.h"
#include "form1.h"
#include "testing_application.h"

inline void PrintTo(const QSize& size, std::ostream* out) { *out << size.width() << 'x' << size.height(); }

namespace {

struct Resolution {
    qreal devicePixelRatio;
    int glyphSide;
    int iconSide;
};

void PrintTo(const Resolution& resolution, std::ostream* out) {
    *out << resolution.devicePixelRatio << " pixels per point";
}

class HighResolutionTest : public testing::TestWithParam<Resolution> {};

bool HasGreen(const QImage& image) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            // A pixel counts as green only if it is visible and its green exceeds twice its red
            // plus blue by more than 40. For example, (0, 200, 0) passes because 200 > 40, while a
            // grey (128, 128, 128) fails because 128 < 552.
            if (pixel.alpha() > 0 && pixel.green() > 2 * (pixel.red() + pixel.blue()) + 40) return true;
        }
    return false;
}

TEST_P(HighResolutionTest, ButtonGlyphAndApplicationIcon) {
    const Resolution resolution = GetParam();
    const auto form = std::make_unique<TForm1>(App());
    const QIcon glyph = form->BitBtn1->icon();
    // The pixmaps below are asked for at this same 18-point size, so the expected pixel side is 18
    // times the ratio.
    ASSERT_EQ(form->BitBtn1->iconSize(), QSize(18, 18));

    // At a ratio of 2, an 18-point request must come back 36 pixels wide; a plain 18-pixel picture
    // enlarged would be blurred.
    const QPixmap enabled = glyph.pixmap(QSize(18, 18), resolution.devicePixelRatio, QIcon::Normal);
    const QPixmap disabled = glyph.pixmap(QSize(18, 18), resolution.devicePixelRatio, QIcon::Disabled);
    EXPECT_EQ(enabled.size(), QSize(resolution.glyphSide, resolution.glyphSide));
    EXPECT_EQ(disabled.size(), QSize(resolution.glyphSide, resolution.glyphSide));
    // The green check mark when enabled, its grey twin when not.
    EXPECT_TRUE(HasGreen(enabled.toImage()));
    EXPECT_FALSE(HasGreen(disabled.toImage()));

    // The window icon is 32 points, so it is 32 pixels at ratio 1 and 64 pixels at ratio 2.
    const QPixmap icon = App().windowIcon().pixmap(QSize(32, 32), resolution.devicePixelRatio);
    EXPECT_EQ(icon.size(), QSize(resolution.iconSide, resolution.iconSide));
}

INSTANTIATE_TEST_SUITE_P(Screens, HighResolutionTest, testing::Values(Resolution{1.0, 18, 32}, Resolution{2.0, 36, 64}),
                         [](const testing::TestParamInfo<Resolution>& instance) {
                             // Google Test needs unique alphanumeric names, so each ratio above 1
                             // gets the two-pixel name and every other ratio the one-pixel name.
                             return instance.param.devicePixelRatio > 1 ? "TwoPixelsPerPoint" : "OnePixelPerPoint";
                         });

}  // namespace
