// Feeds bytes to the BMP reader as a file and as a packed picture in memory. A
// picture that loads must also write, load again to the same pixels, and resize.
#include "media/Dib.h"

#include <QBuffer>
#include <cstdint>
#include <cstdlib>

namespace {

// Run-length pictures can promise large sizes in a few bytes; such inputs only
// slow the search down, so they are skipped.
bool PromisesLargePicture(const QByteArray& bytes, qsizetype widthAt)
{
    if (bytes.size() < widthAt + 8)
        return false;
    auto le32 = [&](qsizetype at) {
        const auto* p = reinterpret_cast<const uchar*>(bytes.constData()) + at;
        return qint64(qint32(quint32(p[0]) | (quint32(p[1]) << 8) | (quint32(p[2]) << 16) | (quint32(p[3]) << 24)));
    };
    return std::llabs(le32(widthAt)) * std::llabs(le32(widthAt + 4)) > (qint64(1) << 20);
}

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));

    if (!PromisesLargePicture(bytes, 18)) {
        CDib dib;
        QBuffer in(&bytes);
        in.open(QIODevice::ReadOnly);
        if (dib.Read(in)) {
            Check(dib.GetBitmap() && dib.GetBitmap()->width() == dib.GetWidth());
            QByteArray written;
            QBuffer out(&written);
            out.open(QIODevice::WriteOnly);
            Check(dib.Write(out));
            CDib again;
            QBuffer back(&written);
            back.open(QIODevice::ReadOnly);
            Check(again.Read(back));
            Check(*again.GetBitmap() == *dib.GetBitmap());
            Check(dib.Resize(7, 5));
            Check(dib.GetWidth() == 7 && dib.GetHeight() == 5);
        }
    }

    if (!PromisesLargePicture(bytes, 4)) {
        CDib packed;
        if (packed.AttachMemory(bytes.constData(), bytes.size()))
            Check(packed.GetBitmap() != nullptr);
    }
    return 0;
}
