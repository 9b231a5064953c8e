#pragma once
// A pair of arrow buttons that step a number in another control. Like the
// platform's up-down control, the up arrow reports a negative delta and the down
// arrow a positive one; what a step does is up to the owner.
#include <QWidget>

class QToolButton;

class CUpDownControl : public QWidget
{
    Q_OBJECT
public:
    explicit CUpDownControl(QWidget* parent = nullptr);

    QToolButton* UpButton() const { return m_up; }
    QToolButton* DownButton() const { return m_down; }

signals:
    // -1 for the up arrow, +1 for the down arrow.
    void DeltaPos(int delta);

private:
    QToolButton* m_up;
    QToolButton* m_down;
};
