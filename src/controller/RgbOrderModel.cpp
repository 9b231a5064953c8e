/*
 * Presents an RgbOrderList it does not own as a two-column table and draws the icons for it. Texts
 * are read from the list on each call, so only the icons are kept, drawn once by the constructor.
 * Changes run between the begin and end notifications of QAbstractTableModel, which is how views
 * learn of them. A change made on the list directly would leave views with stale rows.
 */
#include "controller/RgbOrderModel.h"

#include <QBitmap>
#include <QImage>
#include <QPainter>
#include <QPixmap>

namespace {

constexpr int kIconSide = 10;
const QColor kIconKey(0x64, 0x64, 0x64);

}  // namespace

QPixmap RgbOrderIconPicture(int icon)
{
    QImage image(kIconSide, kIconSide, QImage::Format_RGB32);
    image.fill(kIconKey);
    QPainter p(&image);
    // Smoothed edges would blend into the key colour, and the mask removes exact matches only, so
    // a grey fringe would stay around the lamp.
    p.setRenderHint(QPainter::Antialiasing, false);
    // A 7 by 7 rectangle from pixel 1. The one-pixel pen adds a pixel on the right and bottom, so
    // pixels 1 to 8 are drawn and a clear border is left.
    const QRect lamp(1, 1, kIconSide - 3, kIconSide - 3);
    switch (icon) {
    case 0:
    case 1:
    case 2: {
        static const QColor kColors[3] = {QColor(230, 30, 30), QColor(30, 180, 30), QColor(40, 70, 230)};
        p.setPen(kColors[icon].darker(160));
        p.setBrush(kColors[icon]);
        p.drawEllipse(lamp);
        break;
    }
    case 3:
        // An unlit lamp: an outline with a stroke through it.
        p.setPen(QColor(40, 40, 40));
        p.setBrush(QColor(235, 235, 235));
        p.drawEllipse(lamp);
        p.drawLine(lamp.bottomLeft(), lamp.topRight());
        break;
    default:
        break;
    }
    p.end();
    QPixmap pixmap = QPixmap::fromImage(image);
    // Pixels of exactly the key colour become transparent. An icon number outside 0 to 3 draws
    // nothing and so gives a fully transparent picture.
    pixmap.setMask(pixmap.createMaskFromColor(kIconKey, Qt::MaskInColor));
    return pixmap;
}

RgbOrderModel::RgbOrderModel(RgbOrderList* list, QObject* parent) : QAbstractTableModel(parent), m_list(list)
{
    for (int i = 0; i < int(m_icons.size()); ++i)
        m_icons[size_t(i)] = QIcon(RgbOrderIconPicture(i));
}

int RgbOrderModel::rowCount(const QModelIndex& parent) const
{
    // A table's cells have no children, so any valid parent has no rows.
    return parent.isValid() ? 0 : m_list->Count();
}

int RgbOrderModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 2;
}

QVariant RgbOrderModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_list->Count())
        return {};
    const RgbOrderRow& row = m_list->Row(index.row());
    if (role == Qt::DisplayRole)
        return index.column() == PixelColumn ? row.m_pixel : row.m_color;
    if (role == Qt::DecorationRole && index.column() == PixelColumn) {
        // A negative number means the row has no icon. Others index m_icons unchecked, so Icon()
        // has to stay below 4.
        const int icon = row.Icon();
        if (icon >= 0)
            return m_icons[size_t(icon)];
    }
    return {};
}

QVariant RgbOrderModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    return section == PixelColumn ? QStringLiteral("Pixel") : QStringLiteral("Color");
}

void RgbOrderModel::Reset(const std::function<void()>& change)
{
    beginResetModel();
    change();
    endResetModel();
}

void RgbOrderModel::InsertTop(const std::function<void()>& insert)
{
    // The row is announced before it exists, so the callback must add exactly one row, at index 0.
    beginInsertRows(QModelIndex(), 0, 0);
    insert();
    endInsertRows();
}

bool RgbOrderModel::MoveRow(int dragged, int drop)
{
    if (dragged < 0 || dragged >= m_list->Count())
        return false;
    // A drop position outside the list means the end. Count() itself is allowed and means after
    // the last row.
    if (drop < 0 || drop > m_list->Count())
        drop = m_list->Count();
    // Dropping a row just before or after itself leaves the list as it is.
    if (drop == dragged || drop == dragged + 1)
        return m_list->MoveRow(dragged, drop);
    // The drop position counts rows as they stand before the move. With dragged 1 and drop 3, the
    // row goes between old rows 2 and 3 and ends at index 2. The two drops that change nothing had
    // to leave earlier, because beginMoveRows refuses them.
    beginMoveRows(QModelIndex(), dragged, dragged, QModelIndex(), drop);
    const bool moved = m_list->MoveRow(dragged, drop);
    endMoveRows();
    return moved;
}
