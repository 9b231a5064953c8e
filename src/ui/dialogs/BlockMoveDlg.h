#pragma once
// The block move dialog: the block region by numbers. "重新定义" makes the block the
// place and size typed in, "移动" moves it by the offsets; both stay inside the grid.
#include "document/BlockRegion.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

class CBlockMoveDlg : public QDialog
{
    Q_OBJECT
public:
    // Works on region (not owned), whether it is defined or not.
    explicit CBlockMoveDlg(BlockRegion& region, QWidget* parent = nullptr);

    // Place, size and offsets (OffX the width, OffY 0) from the region; texts.
    void OnInitDialog();
    void OnReDefine();
    void OnMove();

    BlockRegion& m_region;
    QLineEdit* m_xEdit = nullptr;       // 1124
    QLineEdit* m_yEdit = nullptr;       // 1065
    QLabel* m_widthLabel = nullptr;     // 1010
    QLineEdit* m_widthEdit = nullptr;   // 1004
    QLabel* m_heightLabel = nullptr;    // 1011
    QLineEdit* m_heightEdit = nullptr;  // 1005
    QLineEdit* m_offXEdit = nullptr;    // 1125
    QLineEdit* m_offYEdit = nullptr;    // 1066
    QPushButton* m_redefineButton = nullptr;  // 1126
    QPushButton* m_moveButton = nullptr;      // 1127
};

// Runs the dialog on region; true when a button ended it.
bool RunBlockMoveDlg(BlockRegion& region);
