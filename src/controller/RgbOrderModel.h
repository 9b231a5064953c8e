#pragma once
// The RGB-order list as the " Data " page's list view shows it: columns "Pixel" and
// "Color", one row per list row, the colour's icon beside the pixel text. The list
// itself lives with the page's settings; every change goes through here so that the
// view follows it.
#include "controller/RgbOrderList.h"

#include <QAbstractTableModel>
#include <QIcon>
#include <array>
#include <functional>

class RgbOrderModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Column { PixelColumn = 0, ColorColumn = 1 };

    explicit RgbOrderModel(RgbOrderList* list, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // Runs a change that may touch every row; the view starts over.
    void Reset(const std::function<void()>& change);
    // Runs a change that puts one new row at the top.
    void InsertTop(const std::function<void()>& insert);
    // Row drag and drop (RgbOrderList::MoveRow); the view keeps its scroll position.
    bool MoveRow(int dragged, int drop);

private:
    RgbOrderList* m_list;
    std::array<QIcon, 4> m_icons;
};

// The list's small icons by RgbOrderRow::Icon(): 0 r, 1 g, 2 b, 3 null; 10 pixels
// wide, drawn on the key colour 0x646464, which is transparent.
QPixmap RgbOrderIconPicture(int icon);
