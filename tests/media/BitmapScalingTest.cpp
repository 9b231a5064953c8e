// The scaler the canvas's drawing-to-frame uses: rows come out in reverse order,
// colours as editor colours with the top byte 0.
#include "media/BitmapScaling.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

TEST(BitmapScalingTest, UprightPictureComesOutFlipped)
{
    QImage upright(2, 2, QImage::Format_RGB32);
    upright.fill(Qt::white);
    upright.setPixel(0, 0, qRgb(255, 0, 0));
    std::vector<COLORREF> cells(4, 0xDEADBEEF);
    ScaleBitmapToPixelBuffer(upright, 2, 2, cells.data());
    EXPECT_EQ(cells, (std::vector<COLORREF>{0xFFFFFF, 0xFFFFFF, 0x0000FF, 0xFFFFFF}));
}

TEST(BitmapScalingTest, NothingHappensWithoutAPictureOrASize)
{
    std::vector<COLORREF> cells(4, 7);
    ScaleBitmapToPixelBuffer(QImage(), 2, 2, cells.data());
    QImage picture(2, 2, QImage::Format_RGB32);
    picture.fill(Qt::black);
    ScaleBitmapToPixelBuffer(picture, 0, 2, cells.data());
    ScaleBitmapToPixelBuffer(picture, 2, 2, nullptr);
    EXPECT_EQ(cells, std::vector<COLORREF>(4, 7));
}

}  // namespace
