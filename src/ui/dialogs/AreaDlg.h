#pragma once
// The area dialog: a width and height and, when editable, an origin x and y. The
// canvas view asks its canvas size and origin with it.
#include <QDialog>

class QGroupBox;
class QSpinBox;

class CAreaDlg : public QDialog
{
    Q_OBJECT
public:
    explicit CAreaDlg(QWidget* parent = nullptr);

    // Fills the fields from the members.
    void OnInitDialog();
    // Reads the fields into the members and accepts.
    void OnOK();

    int m_width = 0;
    int m_height = 0;
    int m_x = 0;
    int m_y = 0;
    bool m_originEditable = false;

    QSpinBox* m_widthEdit = nullptr;
    QSpinBox* m_heightEdit = nullptr;
    QSpinBox* m_xEdit = nullptr;
    QSpinBox* m_yEdit = nullptr;
    QGroupBox* m_sizeGroup = nullptr;
    QGroupBox* m_originGroup = nullptr;
};
