#pragma once
// The picture page's subject: a picture of the grid's size (columns x rows pixels),
// made when first needed and kept with that size, into which a loaded file or the
// current frame is drawn scaled to the current grid.
#include "document/Frame.h"

#include <QImage>
#include <QString>

enum class PictureLoadResult {
    Loaded,
    Unreadable,  // missing, not a picture, or a broken file
    TooLarge,    // decoding it needs more memory than there is
};

class PagePicture
{
public:
    // Reads a BMP or JPEG (any format Qt reads) and draws it scaled into
    // (0, 0, cols, rows). On failure the picture stays as it was.
    PictureLoadResult LoadFile(const QString& path, int rows, int cols);
    // Draws the frame's cells, opaque, into (0, 0, cols, rows).
    void TakeFrame(const Frame& frame, int rows, int cols);

    bool HasPicture() const { return !m_picture.isNull(); }
    const QImage& Picture() const { return m_picture; }

private:
    void DrawScaled(const QImage& source, int rows, int cols);

    QImage m_picture;
};

// The frame as an opaque picture: cell 0x00BBGGRR becomes pixel 0xFFRRGGBB.
QImage FrameToPicture(const Frame& frame);
