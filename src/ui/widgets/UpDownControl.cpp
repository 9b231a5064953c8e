/*
 * Stacks two arrow buttons without gaps and turns their clicks into DeltaPos steps; it holds no
 * value or range of its own.
 */
#include "ui/widgets/UpDownControl.h"

#include <QToolButton>
#include <QVBoxLayout>

namespace {

QToolButton* MakeArrow(Qt::ArrowType arrow, QWidget* parent)
{
    auto* b = new QToolButton(parent);
    b->setArrowType(arrow);
    // A held button keeps emitting clicked, so the steps repeat until it is released.
    b->setAutoRepeat(true);
    // Keeps the keyboard focus where it was, such as in the field being stepped.
    b->setFocusPolicy(Qt::NoFocus);
    b->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    b->setMinimumSize(8, 6);
    return b;
}

}  // namespace

CUpDownControl::CUpDownControl(QWidget* parent) : QWidget(parent)
{
    m_up = MakeArrow(Qt::UpArrow, this);
    m_down = MakeArrow(Qt::DownArrow, this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_up);
    layout->addWidget(m_down);
    connect(m_up, &QToolButton::clicked, this, [this] { emit DeltaPos(-1); });
    connect(m_down, &QToolButton::clicked, this, [this] { emit DeltaPos(1); });
}
