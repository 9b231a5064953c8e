/*
 * Edits the controller parameters and the RGB order, both held in m_settings. UpdateData carries
 * the parameters between controls and settings in either direction; edit handlers read the
 * controls, adjust the settings, then show them again with signals blocked so that they do not
 * call themselves. The order table reads the settings through m_model, and changes to the rows are
 * passed to that model. Rows are dragged by hand-written code: eventFilter sees the press and the
 * first moves on the table, OnBeginDrag grabs the mouse, and the panel's own mouse events then
 * lead to OnMouseMove and OnLButtonUp.
 */
#include "ui/panels/ControllerPanel.h"

#include "app/QuorvelApp.h"
#include "ui/panels/ControllerPanelTexts.h"
#include "controller/RgbOrderModel.h"
#include "ui/panels/RgbOrderFileDialogs.h"
#include "ui/widgets/EditNumbers.h"
#include "ui/widgets/UpDownControl.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// The drag image's hot spot and how far below the cursor the drop row is looked for.
const QPoint kDragHotSpot(8, 8);
constexpr int kDropRowOffset = 10;
constexpr int kColumnWidth = 60;

// Digits up to the largest cycle; a number that grows past it is refused as typed,
// so the list is never built for a cycle it cannot use.
class CycleValidator : public QIntValidator
{
public:
    explicit CycleValidator(QObject* parent) : QIntValidator(0, kMaxCycle, parent) {}
    State validate(QString& input, int& pos) const override
    {
        const State state = QIntValidator::validate(input, pos);
        bool ok = false;
        const int value = input.trimmed().toInt(&ok);
        // QIntValidator calls a number above the top Intermediate as long as it has no more digits
        // than the top: were the top 512, 600 could be typed. Invalid refuses that keystroke.
        // Empty text gives no number and stays allowed.
        if (state == Intermediate && ok && value > top())
            return Invalid;
        return state;
    }
};

// Leaves *value alone when the text is no number, so UpdateData can pass the stored setting itself
// and keep it on bad input.
bool ReadFloat(const QLineEdit* edit, float* value)
{
    bool ok = false;
    const float v = edit->text().trimmed().toFloat(&ok);
    if (ok)
        *value = v;
    return ok;
}

// The cycle edit's number when it holds one the page takes.
bool ReadCycle(const QLineEdit* edit, int* value)
{
    const std::optional<int> v = IntFrom(edit);
    if (!v || *v > kMaxCycle)
        return false;
    *value = *v;
    return true;
}

void ShowText(QLineEdit* edit, const QString& text)
{
    // An edit that already shows the value keeps its cursor and fires nothing.
    if (edit->text() == text)
        return;
    // setText would otherwise fire textChanged, and handlers such as OnChangeCycle, which end in
    // this function, would run again.
    const QSignalBlocker block(edit);
    edit->setText(text);
}

void ShowIndex(QComboBox* combo, int index)
{
    if (combo->currentIndex() == index)
        return;
    const QSignalBlocker block(combo);
    combo->setCurrentIndex(index);
}

QString FloatText(float value)
{
    // Six significant digits: 16.666667 shows as 16.6667, and the next read of the edit stores
    // that shorter number.
    return QString::number(double(value), 'g', 6);
}

}  // namespace

CControllerPanel::CControllerPanel(QWidget* parent) : CHostedPanel(parent)
{
    // The defaults must be in place before the model is built, as it is given a pointer into
    // m_settings; CreateControls then needs the model, and OnInitDialog the controls.
    m_settings = ControllerSettings::Defaults(theApp.m_baseColorNum);
    m_model = new RgbOrderModel(&m_settings.m_rgbOrder, this);
    CreateControls();
    OnInitDialog();
    ApplyLanguageTexts();
    theApp.m_pControllerPanelLink = this;
}

CControllerPanel::~CControllerPanel()
{
    if (m_dragging)
        releaseMouse();
    // Each link is cleared on its own: the main window may have cleared one already.
    if (theApp.m_pControllerPanel == this)
        theApp.m_pControllerPanel = nullptr;
    if (theApp.m_pControllerPanelLink == this)
        theApp.m_pControllerPanelLink = nullptr;
}

void CControllerPanel::CreateControls()
{
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(4, 4, 4, 4);
    page->setSpacing(6);

    // The controller's parameters, each label above its list: the page is narrow.
    m_propertyGroup = new QGroupBox(this);
    auto* params = new QVBoxLayout(m_propertyGroup);
    params->setContentsMargins(6, 6, 6, 6);
    params->setSpacing(2);
    m_controllerLabel = new QLabel(m_propertyGroup);
    m_controllerCombo = new QComboBox(m_propertyGroup);
    m_controllerCombo->addItems(ControllerModelNames());
    m_formatLabel = new QLabel(m_propertyGroup);
    m_formatCombo = new QComboBox(m_propertyGroup);
    m_formatCombo->addItems(OutputFormatNames());
    m_grayLabel = new QLabel(m_propertyGroup);
    m_grayCombo = new QComboBox(m_propertyGroup);
    m_grayCombo->addItems(GrayLevelTexts());
    const std::pair<QLabel*, QComboBox*> rows[] = {
        {m_controllerLabel, m_controllerCombo}, {m_formatLabel, m_formatCombo}, {m_grayLabel, m_grayCombo}};
    for (const auto& [label, combo] : rows) {
        if (label != m_controllerLabel)
            params->addSpacing(4);
        params->addWidget(label);
        params->addWidget(combo);
        // The combos take the width of the page, not of their longest entry.
        combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        combo->setMinimumContentsLength(4);
        combo->setMaxVisibleItems(14);
    }

    // The memory-card speed, scan enhancement and clock fields are not shown; they
    // keep their defaults and still reach the data files.
    m_sdSpeedLabel = new QLabel(m_propertyGroup);
    m_sdSpeedEdit = new QLineEdit(m_propertyGroup);
    m_scanCheck = new QCheckBox(m_propertyGroup);
    m_clockCount1Edit = new QLineEdit(m_propertyGroup);
    m_clockCount2Edit = new QLineEdit(m_propertyGroup);
    m_clockEdit = new QLineEdit(m_propertyGroup);
    m_dutySpin = new CUpDownControl(m_propertyGroup);
    auto* hiddenRow = new QHBoxLayout;
    for (QWidget* hidden : std::initializer_list<QWidget*>{m_sdSpeedLabel, m_sdSpeedEdit, m_scanCheck, m_clockCount1Edit,
                                                           m_clockCount2Edit, m_clockEdit, m_dutySpin}) {
        hiddenRow->addWidget(hidden);
        hidden->hide();
    }
    params->addLayout(hiddenRow);
    page->addWidget(m_propertyGroup);

    // The RGB order.
    m_orderGroup = new QGroupBox(this);
    auto* order = new QVBoxLayout(m_orderGroup);
    order->setContentsMargins(6, 6, 6, 6);
    order->setSpacing(4);
    auto* cycleRow = new QHBoxLayout;
    cycleRow->setSpacing(4);
    m_cycleLabel = new QLabel(m_orderGroup);
    m_cycleEdit = new QLineEdit(m_orderGroup);
    m_cycleEdit->setValidator(new CycleValidator(m_cycleEdit));
    m_cycleEdit->setMaxLength(int(QString::number(kMaxCycle).size()));
    m_cycleEdit->setFixedWidth(m_cycleEdit->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 14);
    m_nullButton = new QPushButton(QStringLiteral("null"), m_orderGroup);
    m_nullButton->setAutoDefault(false);
    m_nullButton->setMinimumWidth(m_nullButton->fontMetrics().horizontalAdvance(m_nullButton->text()) + 16);
    cycleRow->addWidget(m_cycleLabel);
    cycleRow->addWidget(m_cycleEdit);
    cycleRow->addStretch(1);
    cycleRow->addWidget(m_nullButton);
    order->addLayout(cycleRow);

    m_list = new QTableView(m_orderGroup);
    m_list->setModel(m_model);
    m_list->setShowGrid(true);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    m_list->setAutoScroll(false);  // the row drag scrolls by its own rule
    m_list->setWordWrap(false);
    m_list->setIconSize(QSize(10, 10));
    m_list->verticalHeader()->hide();
    m_list->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_list->verticalHeader()->setDefaultSectionSize(m_list->fontMetrics().height() + 4);
    QHeaderView* header = m_list->horizontalHeader();
    // The user may swap the two columns, so code that needs a whole row's rectangle joins the
    // cells of both.
    header->setSectionsMovable(true);
    header->setHighlightSections(false);
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    header->setStretchLastSection(false);
    m_list->setColumnWidth(RgbOrderModel::PixelColumn, kColumnWidth);
    m_list->setColumnWidth(RgbOrderModel::ColorColumn, kColumnWidth);
    m_list->setMinimumHeight(120);
    m_list->viewport()->installEventFilter(this);
    order->addWidget(m_list, 1);

    auto* fileRow = new QHBoxLayout;
    fileRow->setSpacing(4);
    m_openButton = new QPushButton(m_orderGroup);
    m_saveButton = new QPushButton(m_orderGroup);
    for (QPushButton* b : {m_openButton, m_saveButton}) {
        b->setAutoDefault(false);
        b->setMinimumWidth(40);
        fileRow->addWidget(b);
    }
    order->addLayout(fileRow);
    page->addWidget(m_orderGroup, 1);

    connect(m_cycleEdit, &QLineEdit::textChanged, this, &CControllerPanel::OnChangeCycle);
    connect(m_nullButton, &QPushButton::clicked, this, &CControllerPanel::OnAddNull);
    connect(m_sdSpeedEdit, &QLineEdit::textChanged, this, &CControllerPanel::OnChangeSdSpeed);
    connect(m_openButton, &QPushButton::clicked, this, &CControllerPanel::OnOpenOrderFile);
    connect(m_saveButton, &QPushButton::clicked, this, &CControllerPanel::OnSaveOrderFile);
    connect(m_clockEdit, &QLineEdit::textChanged, this, &CControllerPanel::OnChangeClock);
    m_clockEdit->installEventFilter(this);
    connect(m_dutySpin, &CUpDownControl::DeltaPos, this, &CControllerPanel::OnDeltaPosDuty);
    connect(m_formatCombo, &QComboBox::activated, this, &CControllerPanel::OnSelEndOkFormat);
    connect(m_list, &QAbstractItemView::doubleClicked, this, &CControllerPanel::OnDblClkList);
}

bool CControllerPanel::OnInitDialog()
{
    m_grayCombo->setCurrentIndex(int(GrayLevelTexts().indexOf(QStringLiteral("256"))));
    RebuildRgbOrderList();
    UpdateData(false);
    return true;
}

void CControllerPanel::ApplyLanguageTexts()
{
    // Taken by position: the list must have at least ten entries in this order.
    const QStringList t = ControllerPanelLabelTexts(theApp.m_language);
    m_controllerLabel->setText(t[0]);
    m_propertyGroup->setTitle(t[1]);
    m_grayLabel->setText(t[2]);
    m_formatLabel->setText(t[3]);
    m_sdSpeedLabel->setText(t[4]);
    m_scanCheck->setText(t[5]);
    m_orderGroup->setTitle(t[6]);
    m_cycleLabel->setText(t[7]);
    m_openButton->setText(t[8]);
    m_saveButton->setText(t[9]);
}

// true reads the controls into the settings, false shows the settings. The gray level takes no
// part; ReadSettings fetches it on its own.
void CControllerPanel::UpdateData(bool saveAndValidate)
{
    ControllerParams& p = m_settings.m_params;
    if (saveAndValidate) {
        if (m_controllerCombo->currentIndex() >= 0)
            p.m_controller = m_controllerCombo->currentIndex();
        if (m_formatCombo->currentIndex() >= 0)
            p.m_format = m_formatCombo->currentIndex();
        // A field that holds no number keeps its stored value, so a half-typed edit does not
        // damage the settings.
        p.m_sdSpeed = IntFrom(m_sdSpeedEdit).value_or(p.m_sdSpeed);
        p.m_scanEnhance = m_scanCheck->isChecked() ? 1 : 0;
        p.m_clockCount1 = IntFrom(m_clockCount1Edit).value_or(p.m_clockCount1);
        p.m_clockCount2 = IntFrom(m_clockCount2Edit).value_or(p.m_clockCount2);
        ReadFloat(m_clockEdit, &p.m_clockMHz);
        ReadCycle(m_cycleEdit, &p.m_cycle);
        return;
    }
    ShowIndex(m_controllerCombo, p.m_controller);
    ShowIndex(m_formatCombo, p.m_format);
    ShowText(m_sdSpeedEdit, QString::number(p.m_sdSpeed));
    {
        const QSignalBlocker block(m_scanCheck);
        m_scanCheck->setChecked(p.m_scanEnhance != 0);
    }
    ShowText(m_clockCount1Edit, QString::number(p.m_clockCount1));
    ShowText(m_clockCount2Edit, QString::number(p.m_clockCount2));
    ShowText(m_clockEdit, FloatText(p.m_clockMHz));
    ShowText(m_cycleEdit, QString::number(p.m_cycle));
}

int CControllerPanel::GrayLevels() const
{
    // The number itself is the setting, not its index: the entry 256 gives 256, and no selection
    // gives 0.
    return m_grayCombo->currentText().trimmed().toInt();
}

ControllerSettings CControllerPanel::ReadSettings()
{
    UpdateData(true);
    // The caller gets a copy; the gray level just read is set in this copy only, not in the page's
    // own settings.
    ControllerSettings settings = m_settings;
    settings.m_grayLevels = GrayLevels();
    UpdateData(false);
    return settings;
}

void CControllerPanel::RebuildRgbOrderList()
{
    // The change runs as a callback of the model, not beside it: rows replaced behind a Qt model's
    // back leave its view out of date.
    m_model->Reset([this] { m_settings.m_rgbOrder.BuildGroup(1, theApp.m_baseColorNum); });
}

void CControllerPanel::OnChangeCycle()
{
    // While the edit holds no number (being typed into) the list stays as it is.
    int cycle = 0;
    if (!ReadCycle(m_cycleEdit, &cycle))
        return;
    // Runs with each keystroke: typing 12 into an empty edit sets cycle 1, then cycle 12. The
    // local number is only a test; the value used comes from UpdateData.
    UpdateData(true);
    m_model->Reset([this] { m_settings.SetCycle(m_settings.m_params.m_cycle, theApp.m_baseColorNum); });
    UpdateData(false);
}

void CControllerPanel::OnAddNull()
{
    m_model->InsertTop([this] { m_settings.AddNullRow(); });
}

void CControllerPanel::OnChangeSdSpeed()
{
    // Without this check the UpdateData(false) below would put the old number back as soon as the
    // user emptied the edit.
    if (!IntFrom(m_sdSpeedEdit))
        return;
    UpdateData(true);
    m_settings.m_params.m_sdSpeed = ClampSdSpeed(m_settings.m_params.m_sdSpeed);
    UpdateData(false);
}

void CControllerPanel::OnChangeClock()
{
    float clock = 0;
    if (!ReadFloat(m_clockEdit, &clock))
        return;
    UpdateData(true);
    // Typing only limits the clock to its range; fitting it to the divisor waits until the edit
    // loses focus.
    m_settings.m_params.m_clockMHz = ClampClockMHz(m_settings.m_params.m_clockMHz);
    UpdateData(false);
}

void CControllerPanel::OnKillFocusClock()
{
    UpdateData(true);
    FitClockToDivisor(m_settings.m_params);
    UpdateData(false);
}

void CControllerPanel::OnDeltaPosDuty(int delta)
{
    StepClockDuty(m_settings.m_params, delta);
    UpdateData(false);
}

void CControllerPanel::OnSelEndOkFormat()
{
    // Stores the new format, and with it a controller choice made since: that combo has no handler
    // of its own.
    UpdateData(true);
    UpdateData(false);
}

void CControllerPanel::OnOpenOrderFile()
{
    // The choices made in the controls since the last exchange survive the exchange
    // back below.
    UpdateData(true);
    // The file is read into a copy, so when it is not taken the order and parameters stay as they
    // were. Only the null count is carried over either way.
    ControllerSettings read = m_settings;
    const bool taken = OpenRgbOrderFile(read, this);
    m_settings.m_nullCount = read.m_nullCount;
    // Moving into m_settings replaces its contents but not its address, so the model's pointer
    // into it stays valid.
    if (taken)
        m_model->Reset([this, &read] { m_settings = std::move(read); });
    // Shows the file's cycle without running the cycle handler, which would build
    // the list anew.
    UpdateData(false);
}

void CControllerPanel::OnSaveOrderFile()
{
    SaveRgbOrderFile(m_settings, this);
}

// The point is in panel coordinates. The header does not count, but the empty space below the rows
// does, which lets a row be dropped at the end.
bool CControllerPanel::IsOverList(const QPoint& point) const
{
    if (!m_list->isVisible())
        return false;
    const QPoint p = m_list->mapFrom(this, point);
    return m_list->rect().contains(p) && !m_list->horizontalHeader()->geometry().contains(p);
}

// Gives the place to insert before, from 0 to Count. The lookup 10 pixels lower makes the lower
// half of a 20-pixel row mean the next one: with row 2 at 40 to 59, a cursor at 45 gives 2 and one
// at 52 gives 3. Below the last row it gives Count, the end of the list.
int CControllerPanel::DropRowAt(const QPoint& point) const
{
    const QPoint p = m_list->viewport()->mapFrom(this, point);
    const int row = m_list->rowAt(p.y() + kDropRowOffset);
    return row < 0 ? m_settings.m_rgbOrder.Count() : row;
}

void CControllerPanel::AutoScroll(const QPoint& point)
{
    const int count = m_settings.m_rgbOrder.Count();
    const QPoint p = m_list->viewport()->mapFrom(this, point);
    const int row = m_list->rowAt(p.y());
    if (row < 0)
        return;
    // Over the topmost visible row the list goes back by one row. Only mouse moves call this, so a
    // still cursor does not scroll on.
    if (row == m_list->rowAt(0)) {
        if (row > 0)
            m_list->scrollTo(m_model->index(row - 1, 0));
        return;
    }
    const int height = m_list->viewport()->height();
    int lastFull = m_list->rowAt(height - 1);
    if (lastFull < 0)
        return;  // every row is shown: nothing follows
    // The bottom row may be cut off. With a viewport of 110 and rows of 20, row 5 starts at 100
    // and ends at 120, so row 4 is the last full one, and hovering over it brings row 5 into view.
    if (m_list->rowViewportPosition(lastFull) + m_list->rowHeight(lastFull) > height)
        --lastFull;
    if (row == lastFull && row + 1 < count)
        m_list->scrollTo(m_model->index(row + 1, 0));
}

void CControllerPanel::OnBeginDrag(int row, const QPoint& point)
{
    if (m_dragging || row < 0 || row >= m_settings.m_rgbOrder.Count())
        return;
    m_dragRow = row;
    const QRect rowRect = m_list->visualRect(m_model->index(row, RgbOrderModel::PixelColumn))
                              .united(m_list->visualRect(m_model->index(row, RgbOrderModel::ColorColumn)));
    const QPixmap picture = m_list->viewport()->grab(rowRect);
    // A window without a parent, so it can follow the cursor beyond the panel; m_dragImage owns
    // it. It takes neither input nor focus, which would disturb the drag.
    m_dragImage = std::make_unique<QLabel>(nullptr, Qt::ToolTip | Qt::FramelessWindowHint |
                                                        Qt::WindowTransparentForInput |
                                                        Qt::WindowDoesNotAcceptFocus);
    m_dragImage->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_dragImage->setAttribute(Qt::WA_ShowWithoutActivating);
    m_dragImage->setPixmap(picture);
    m_dragImage->resize(picture.size());
    m_dragImage->setWindowOpacity(0.6);
    m_dragImage->move(mapToGlobal(point) - kDragHotSpot);
    m_dragImage->show();
    m_dragging = true;
    // Until a move has been seen over the list, a release drops nothing.
    m_overList = false;
    m_lastPoint = point;
    // From here moves and the release come to the panel wherever the cursor is, and no longer
    // through the viewport's filter. Each way out of a drag must release the grab.
    grabMouse();
}

void CControllerPanel::OnMouseMove(const QPoint& point)
{
    if (!m_dragging)
        return;
    if (m_dragImage)
        m_dragImage->move(mapToGlobal(point) - kDragHotSpot);
    // OnLButtonUp drops at this point, not at the one of the release event.
    m_lastPoint = point;
    m_overList = IsOverList(point);
    if (m_overList)
        AutoScroll(point);
}

void CControllerPanel::OnLButtonUp(const QPoint&)
{
    if (!m_dragging)
        return;
    releaseMouse();
    // Copied first, as EndDrag sets m_dragRow back to -1.
    const int dragged = m_dragRow;
    const bool overList = m_overList;
    EndDrag();
    if (!overList)
        return;
    const int drop = DropRowAt(m_lastPoint);
    if (!m_model->MoveRow(dragged, drop))
        return;
    // drop counts the rows before the dragged one is taken out. Row 2 dropped at 5 ends up at 4;
    // row 5 dropped at 2 is at 2.
    const int moved = drop > dragged ? drop - 1 : drop;
    m_list->selectRow(qMin(moved, m_settings.m_rgbOrder.Count() - 1));
}

void CControllerPanel::hideEvent(QHideEvent* event)
{
    // A hidden panel must not keep the mouse grab or leave the drag image on the screen.
    if (m_dragging) {
        releaseMouse();
        EndDrag();
    }
    CHostedPanel::hideEvent(event);
}

// Does not release the mouse; OnLButtonUp and hideEvent do so before they call it. The press row
// is cleared here because the viewport does not see the release under the grab.
void CControllerPanel::EndDrag()
{
    m_dragging = false;
    m_dragRow = -1;
    m_dragImage.reset();
    m_pressRow = -1;
}

bool CControllerPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_list->viewport()) {
        switch (event->type()) {
        case QEvent::MouseButtonPress: {
            auto* e = static_cast<QMouseEvent*>(event);
            if (e->button() == Qt::LeftButton) {
                m_pressPos = e->position().toPoint();
                // A press below the last row gives -1, so no drag can start from it. The event
                // still goes on to the table, which selects the row.
                m_pressRow = m_list->rowAt(m_pressPos.y());
            }
            break;
        }
        case QEvent::MouseMove: {
            auto* e = static_cast<QMouseEvent*>(event);
            if (m_pressRow < 0 || !(e->buttons() & Qt::LeftButton))
                break;
            // A row held down is dragged, not swept over for selection.
            const QPoint pos = e->position().toPoint();
            // With a start distance of 10, a move by (6, 4) is enough. Shorter moves are only
            // swallowed.
            if (!m_dragging && (pos - m_pressPos).manhattanLength() >= QApplication::startDragDistance())
                OnBeginDrag(m_pressRow, m_list->viewport()->mapTo(this, pos));
            return true;
        }
        case QEvent::MouseButtonRelease:
            m_pressRow = -1;
            break;
        default:
            break;
        }
    } else if (watched == m_clockEdit && event->type() == QEvent::FocusOut) {
        OnKillFocusClock();
    }
    return CHostedPanel::eventFilter(watched, event);
}

void CControllerPanel::mouseMoveEvent(QMouseEvent* event)
{
    if (m_dragging) {
        OnMouseMove(event->position().toPoint());
        return;
    }
    CHostedPanel::mouseMoveEvent(event);
}

void CControllerPanel::mouseReleaseEvent(QMouseEvent* event)
{
    // Releasing another button in mid-drag does not end it.
    if (m_dragging && event->button() == Qt::LeftButton) {
        OnLButtonUp(event->position().toPoint());
        return;
    }
    CHostedPanel::mouseReleaseEvent(event);
}
