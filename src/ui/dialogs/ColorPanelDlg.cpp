/*
 * Runs the modal palette editor: slots pass user input to m_model, and the gradient area and the
 * strip paint that same model by reference, so a slot changes the model and then asks for a
 * repaint. The sliders are the hub for the selected cell: typed numbers, cell clicks and table
 * rebuilds all arrive at OnSliderMoved, which brings the edits into line and passes the positions
 * to the model. theApp supplies language, scan mode and palette, and OnOK writes the palette back.
 * OnInitDialog must run between construction and showing, since it fills the combos, the
 * language-dependent texts and the model.
 */
#include "ui/dialogs/ColorPanelDlg.h"

#include "app/LanguageText.h"
#include "app/Prompt.h"
#include "app/QuorvelApp.h"
#include "effects/PaletteFile.h"
#include "ui/dialogs/ColorPanelAreas.h"
#include "ui/widgets/ColorButton.h"
#include "ui/widgets/EditNumbers.h"
#include "ui/widgets/MainWindowHost.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>

namespace {

// The panel's background outside the gradient area.
constexpr COLORREF kPanelBackground = 0xD8E9EC;

// A text of the panel: the template's in simplified Chinese, the language file's in
// English (with its default), the converted built-in text in traditional Chinese.
QString PanelText(const char* chinese, const char* section, const char* key, const char* englishDefault,
                  const char* traditional)
{
    // A language value other than the two named here falls to the default branch and gets the
    // simplified text.
    switch (theApp.m_language) {
    case LangEnglish:
        return LookupText(TextRule::EnglishOnly, QString::fromUtf8(section), QString::fromUtf8(key),
                          QString::fromUtf8(englishDefault));
    case LangTraditionalChinese: return BuiltinText(QString::fromUtf8(traditional));
    default: return QString::fromUtf8(chinese);
    }
}

// A text whose English is built in rather than looked up.
QString BuiltinPanelText(const char* chinese, const char* english, const char* traditional)
{
    switch (theApp.m_language) {
    case LangEnglish: return QString::fromUtf8(english);
    case LangTraditionalChinese: return BuiltinText(QString::fromUtf8(traditional));
    default: return QString::fromUtf8(chinese);
    }
}

// The range is left open here because it depends on the gradient table; RefreshGradient sets it
// after each rebuild.
QSlider* MakeSlider(QWidget* parent)
{
    auto* slider = new QSlider(Qt::Horizontal, parent);
    slider->setMinimumWidth(96);
    return slider;
}

// The validator only limits typing to whole numbers from -999 to 999. The limit that counts is the
// slider's range, to which QSlider::setValue clamps what OnEditChanged passes on.
QLineEdit* MakeChannelEdit(QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setFixedWidth(36);
    edit->setValidator(new QIntValidator(-999, 999, edit));
    return edit;
}

}  // namespace

// Creates and connects the widgets, then lays them out. The captions are simplified Chinese
// placeholders for ApplyTexts to replace, and both combos stay empty until then.
CColorPanelDlg::CColorPanelDlg(QWidget* parent) : QDialog(parent)
{
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setWindowTitle(QStringLiteral("颜色面板"));
    QPalette background = palette();
    background.setColor(QPalette::Window, ToQColor(kPanelBackground));
    setPalette(background);
    setAutoFillBackground(true);

    m_labelRed = new QLabel(QStringLiteral("红:"), this);
    m_labelGreen = new QLabel(QStringLiteral("绿:"), this);
    m_labelBlue = new QLabel(QStringLiteral("蓝:"), this);
    m_sliderRed = MakeSlider(this);
    m_sliderGreen = MakeSlider(this);
    m_sliderBlue = MakeSlider(this);
    m_editRed = MakeChannelEdit(this);
    m_editGreen = MakeChannelEdit(this);
    m_editBlue = MakeChannelEdit(this);
    const std::array<QSlider*, 3> sliders = {m_sliderRed, m_sliderGreen, m_sliderBlue};
    const std::array<QLineEdit*, 3> edits = {m_editRed, m_editGreen, m_editBlue};
    for (int i = 0; i < 3; ++i) {
        connect(sliders[size_t(i)], &QSlider::valueChanged, this, &CColorPanelDlg::OnSliderMoved);
        // textChanged also fires for setText, not just for typing, which is why OnSliderMoved
        // blocks the edit while it writes. The lambda takes i by value because the loop variable
        // is gone when the signal arrives.
        connect(edits[size_t(i)], &QLineEdit::textChanged, this, [this, i] { OnEditChanged(i); });
    }

    m_labelBaseColor = new QLabel(QStringLiteral("基色"), this);
    m_hoverColor = new QLabel(this);
    m_hoverColor->setFrameShape(QFrame::StyledPanel);
    m_hoverColor->setMinimumWidth(200);
    m_labelColorGrade = new QLabel(QStringLiteral("渐变颜色等级:"), this);
    m_levelsCombo = new QComboBox(this);
    m_modeCombo = new QComboBox(this);
    // activated reports only choices made by the user. ApplyTexts and OnInitDialog can therefore
    // refill the combos and set their index without a rebuild; code that changes the index itself
    // must call RefreshGradient.
    connect(m_levelsCombo, &QComboBox::activated, this, &CColorPanelDlg::OnLevelsChanged);
    connect(m_modeCombo, &QComboBox::activated, this, &CColorPanelDlg::OnModeChanged);
    m_startLabel = new QLabel(QStringLiteral("star"), this);
    m_endLabel = new QLabel(QStringLiteral("over"), this);
    m_startButton = new CColorButton(this);
    m_endButton = new CColorButton(this);
    m_startButton->setFixedSize(24, 16);
    m_endButton->setFixedSize(24, 16);
    connect(m_startButton, &CColorButton::xcomboListLButtonUp, this, &CColorPanelDlg::OnCustomColorsPicked);
    connect(m_endButton, &CColorButton::xcomboListLButtonUp, this, &CColorPanelDlg::OnCustomColorsPicked);

    // The area keeps a reference to m_model rather than a copy, so a change of the model becomes
    // visible with update() alone.
    m_gradientArea = new CGradientArea(m_model, this);
    connect(m_gradientArea, &CGradientArea::cellPressed, this, &CColorPanelDlg::OnCellPressed);
    connect(m_gradientArea, &CGradientArea::cellHovered, this, &CColorPanelDlg::OnCellHovered);

    m_stripGroup = new QGroupBox(QStringLiteral("被选中的色板"), this);
    m_strip = new CPaletteStrip(m_model, m_stripGroup);
    auto* stripLayout = new QVBoxLayout(m_stripGroup);
    stripLayout->setContentsMargins(4, 4, 4, 4);
    stripLayout->addWidget(m_strip);

    m_clearButton = new QPushButton(QStringLiteral("清空"), this);
    m_deleteButton = new QPushButton(QStringLiteral("删除"), this);
    m_restoreButton = new QPushButton(QStringLiteral("恢复"), this);
    m_systemButton = new QPushButton(QStringLiteral("系统色板"), this);
    m_openButton = new QPushButton(QStringLiteral("打开色板"), this);
    m_saveButton = new QPushButton(QStringLiteral("保存色板"), this);
    m_okButton = new QPushButton(QStringLiteral("OK"), this);
    m_okButton->setDefault(true);
    connect(m_clearButton, &QPushButton::clicked, this, &CColorPanelDlg::OnClear);
    connect(m_deleteButton, &QPushButton::clicked, this, &CColorPanelDlg::OnDeleteLast);
    connect(m_restoreButton, &QPushButton::clicked, this, &CColorPanelDlg::OnRestore);
    connect(m_systemButton, &QPushButton::clicked, this, &CColorPanelDlg::OnSystemColor);
    connect(m_openButton, &QPushButton::clicked, this, &CColorPanelDlg::OnOpenPalette);
    connect(m_saveButton, &QPushButton::clicked, this, &CColorPanelDlg::OnSavePalette);
    connect(m_okButton, &QPushButton::clicked, this, &CColorPanelDlg::OnOK);

    auto* channels = new QHBoxLayout;
    const std::array<QLabel*, 3> labels = {m_labelRed, m_labelGreen, m_labelBlue};
    for (int i = 0; i < 3; ++i) {
        channels->addWidget(labels[size_t(i)]);
        channels->addWidget(sliders[size_t(i)], 1);
        channels->addWidget(edits[size_t(i)]);
        if (i < 2)
            channels->addSpacing(10);
    }

    auto* table = new QHBoxLayout;
    table->addWidget(m_labelBaseColor);
    table->addWidget(m_hoverColor, 1);
    table->addSpacing(6);
    table->addWidget(m_labelColorGrade);
    table->addWidget(m_levelsCombo);
    table->addWidget(m_modeCombo);
    table->addSpacing(6);
    table->addWidget(m_startLabel);
    table->addWidget(m_startButton);
    table->addWidget(m_endLabel);
    table->addWidget(m_endButton);

    auto* listButtons = new QHBoxLayout;
    listButtons->addWidget(m_clearButton);
    listButtons->addWidget(m_deleteButton);
    auto* listRow = new QHBoxLayout;
    listRow->addWidget(m_stripGroup, 1);
    listRow->addSpacing(8);
    listRow->addLayout(listButtons);

    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    for (QPushButton* b : {m_restoreButton, m_systemButton, m_openButton, m_saveButton, m_okButton})
        bottom->addWidget(b);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->addLayout(channels);
    layout->addLayout(table);
    // The stretch factor gives the table the spare height when the dialog grows; the rows around
    // it have none.
    layout->addWidget(m_gradientArea, 1);
    layout->addLayout(listRow);
    layout->addLayout(bottom);
}

// The raw widget pointers need no delete: each widget has the dialog, or a child of it, as parent,
// and Qt destroys children with their parent.
CColorPanelDlg::~CColorPanelDlg() = default;

// Sets the texts that depend on theApp.m_language and refills both combos, keeping their selected
// index. The file filter and the two stored messages are empty until this has run.
void CColorPanelDlg::ApplyTexts()
{
    setWindowTitle(PanelText("颜色面板", "CFTitle", "Title", "调色板", "调色板"));
    m_msgTooManyColors = PanelText("调色板中颜色数量最多1024种.", "Message", "PaletteTooMuchColor",
                                   "调色板中颜色数量最多512种", "调色板中颜色数量最多512种.");
    m_filterName = BuiltinPanelText("调色盘文件", "Palette file", "调色盘文件");
    m_msgGradientPalette =
        BuiltinPanelText("调色盘颜色为渐变色不可调用",
                         "The colors of color palette is set as gradual colors without adjustment function.",
                         "调色盘颜色为渐变色不可调用.");

    struct ButtonText { QPushButton* button; const char* chinese; const char* key; };
    // The Chinese caption also serves as the English default, so a key without an entry in the
    // language file leaves the button in Chinese.
    for (const ButtonText& b : {ButtonText{m_openButton, "打开色板", "OpenBtn"}, {m_saveButton, "保存色板", "SaveBtn"},
                                {m_restoreButton, "恢复", "RestoreBtn"}, {m_clearButton, "清空", "ClearBtn"},
                                {m_deleteButton, "删除", "DeleteBtn"}, {m_systemButton, "系统色板", "SysBtn"}})
        b.button->setText(PanelText(b.chinese, "CFButton", b.key, b.chinese, b.chinese));

    struct LabelText { QLabel* label; const char* chinese; const char* key; const char* builtin; };
    // Two Chinese forms are needed because the simplified text carries its own colon where it has
    // one, while the form used for the default and for traditional Chinese has none.
    for (const LabelText& l : {LabelText{m_labelRed, "红:", "LabelRed", "红"}, {m_labelGreen, "绿:", "LabelGreen", "绿"},
                               {m_labelBlue, "蓝:", "LabelBlue", "蓝"},
                               {m_labelBaseColor, "基色", "LabelBaseColor", "基色"},
                               {m_labelColorGrade, "渐变颜色等级:", "LabelColorGrade", "渐变颜色等级"}})
        l.label->setText(PanelText(l.chinese, "CFLabel", l.key, l.builtin, l.builtin));
    m_stripGroup->setTitle(
        PanelText("被选中的色板", "CFGroupBox", "GroupBoxSelectPalette", "被选中的色板", "被选中的色板"));

    // clear() loses the selection, so the index is saved first. With nothing selected currentIndex
    // is -1, which becomes 0; an index of 3 comes back as 3.
    const int levelItem = std::max(m_levelsCombo->currentIndex(), 0);
    m_levelsCombo->clear();
    static const char* const kLevelsChinese[] = {"16级", "32级", "64级", "128级", "256级"};
    static const char* const kLevelsOther[] = {"16等级", "32等级", "64等级", "128等级", "256等级"};
    for (int i = 0; i < 5; ++i) {
        QString text;
        // In English the first four items are looked up under ComboBoxColorGradeItem0 to
        // ComboBoxColorGradeItem3; the fifth has a fixed text and no key.
        if (theApp.m_language == LangEnglish)
            text = i < 4 ? LookupText(TextRule::EnglishOnly, QStringLiteral("CFGroupBox"),
                                      QStringLiteral("ComboBoxColorGradeItem%1").arg(i),
                                      QString::fromUtf8(kLevelsOther[i]))
                         : QStringLiteral("256degree");
        else
            text = theApp.m_language == LangTraditionalChinese ? BuiltinText(QString::fromUtf8(kLevelsOther[i]))
                                                               : QString::fromUtf8(kLevelsChinese[i]);
        m_levelsCombo->addItem(text);
    }
    m_levelsCombo->setCurrentIndex(levelItem);

    const int mode = std::max(m_modeCombo->currentIndex(), 0);
    m_modeCombo->clear();
    // The item order is part of the logic: RefreshGradient and OnModeChanged cast the index
    // straight to GradientMode, so items may only move together with the enum's values.
    m_modeCombo->addItem(BuiltinPanelText("纯色", "Single color", "纯色"));
    m_modeCombo->addItem(BuiltinPanelText("混合色", "Mixed color", "混合色"));
    m_modeCombo->addItem(BuiltinPanelText("自定义", "Customize", "自定义"));
    m_modeCombo->setCurrentIndex(mode);
}

// Texts come first because they fill the combos; the model is then initialised, and only after
// that can RefreshGradient read the combos and the model's table.
void CColorPanelDlg::OnInitDialog()
{
    m_startButton->SetColor(0);
    m_endButton->SetColor(0);
    // Clearing the index makes ApplyTexts start from the first item, so a second call would not
    // carry over an earlier choice.
    m_levelsCombo->setCurrentIndex(-1);
    m_modeCombo->setCurrentIndex(-1);
    ApplyTexts();
    m_levelsCombo->setCurrentIndex(0);
    m_modeCombo->setCurrentIndex(0);

    const bool gradientProgram = theApp.m_scanMode != 0;
    // The application palette goes into the model here. Edits then stay in the model until OnOK,
    // so closing the dialog in another way leaves the application's list as it was.
    m_model.Init(theApp.m_baseColorNum, gradientProgram, theApp.m_paletteColors.data(), theApp.m_paletteCount);
    RefreshGradient();
    m_levelsCombo->setEnabled(gradientProgram);
    m_modeCombo->setEnabled(gradientProgram);
    // These two buttons become usable only through OnModeChanged, when the custom mode is chosen.
    m_startButton->setEnabled(false);
    m_endButton->setEnabled(false);
    Repaint();
}

// Every change of levels, mode or custom colours ends here, because a new table may have a
// different number of levels and the old slider positions would no longer fit it.
void CColorPanelDlg::RefreshGradient()
{
    // A mode index of -1, meaning no selection, counts as the first mode, since -1 must not be
    // cast to GradientMode.
    m_model.Refresh(m_levelsCombo->currentIndex(), GradientMode(std::max(m_modeCombo->currentIndex(), 0)));
    // Positions count from 0, so a table of 16 levels gives sliders running from 0 to 15.
    const int top = m_model.Table().levels - 1;
    for (QSlider* slider : {m_sliderRed, m_sliderGreen, m_sliderBlue}) {
        // setRange can move the value and so emit valueChanged. Unblocked, OnSliderMoved would run
        // with one slider already reset and the others still at positions of the old table.
        const QSignalBlocker block(slider);
        slider->setRange(0, top);
        slider->setValue(0);
    }
    // The sliders are at 0 already; the call is for the single OnSliderMoved at its end, which
    // updates the edits and the model.
    SetSliders({0, 0, 0});
    Repaint();
}

// Moves the three sliders as one step. Their signals are blocked so that the model doesn't receive
// mixtures of old and new positions; the explicit OnSliderMoved then runs once, even when no
// slider changed its value.
void CColorPanelDlg::SetSliders(const std::array<int, 3>& positions)
{
    const std::array<QSlider*, 3> sliders = {m_sliderRed, m_sliderGreen, m_sliderBlue};
    for (size_t i = 0; i < 3; ++i) {
        const QSignalBlocker block(sliders[i]);
        sliders[i]->setValue(positions[i]);
    }
    OnSliderMoved();
}

// Serves as the slot for a dragged slider and as the last step of SetSliders. It reads all three
// sliders each time, so it needn't know which one moved.
void CColorPanelDlg::OnSliderMoved()
{
    // Each slider shows its position in its edit; the selected cell takes the colour
    // of the three positions.
    const std::array<QSlider*, 3> sliders = {m_sliderRed, m_sliderGreen, m_sliderBlue};
    const std::array<QLineEdit*, 3> edits = {m_editRed, m_editGreen, m_editBlue};
    for (size_t i = 0; i < 3; ++i) {
        const QString text = QString::number(sliders[i]->value());
        // An edit that already shows the number is left alone, because setText would move the
        // cursor to the end while the user is typing.
        if (edits[i]->text() != text) {
            // Without the block, setText would come back through OnEditChanged to the slider that
            // the number came from.
            const QSignalBlocker block(edits[i]);
            edits[i]->setText(text);
        }
    }
    // Only the gradient area is redrawn here, and only if the model reports a change; callers that
    // also alter the list repaint the strip themselves.
    if (m_model.ApplySliders(m_sliderRed->value(), m_sliderGreen->value(), m_sliderBlue->value()))
        m_gradientArea->update();
}

// A typed number takes the way over the slider, whose valueChanged then runs OnSliderMoved. With a
// range of 0 to 15 and the slider at 3, entering 40 moves it to 15 and the edit is rewritten as
// 15. Text that yields no number, such as an emptied edit, leaves the slider where it is.
void CColorPanelDlg::OnEditChanged(int channel)
{
    const std::array<QSlider*, 3> sliders = {m_sliderRed, m_sliderGreen, m_sliderBlue};
    const std::array<QLineEdit*, 3> edits = {m_editRed, m_editGreen, m_editBlue};
    if (const std::optional<int> value = IntFrom(edits[size_t(channel)]))
        sliders[size_t(channel)]->setValue(*value);
}

// The error icon marks an append that came back as Full; without the icon the message tells that
// the append just made has filled the list.
void CColorPanelDlg::ShowTooManyColors(bool withIcon)
{
    MessageBox(m_msgTooManyColors, QString(), PromptButtons::Ok, withIcon ? PromptIcon::Error : PromptIcon::None,
               this);
}

// Repaints whatever the result, so that both areas show the model as the click left it.
void CColorPanelDlg::ShowAppendResult(CColorPanelModel::Append result)
{
    if (result == CColorPanelModel::Append::Full)
        ShowTooManyColors(true);
    Repaint();
}

// The order matters for the left button. The colour is read before anything changes, LeftClick
// then handles the cell, and only afterwards do the sliders move, because they write into the
// selected cell. The message about a full list comes last, when the sliders already show the
// clicked colour.
void CColorPanelDlg::OnCellPressed(GradientCell cell, Qt::MouseButton button, bool ctrl)
{
    if (button == Qt::LeftButton) {
        const COLORREF color = m_model.Table().At(cell.row, cell.col);
        const CColorPanelModel::Append result = m_model.LeftClick(cell, ctrl);
        // The sliders show the clicked colour, and the cell then takes their colour.
        SetSliders(m_model.SliderPositionsFor(color));
        ShowAppendResult(result);
    } else {
        // Any button other than the left one counts as a right click; the sliders keep their
        // positions.
        ShowAppendResult(m_model.RightClick(cell, ctrl));
    }
}

// Shows the channel values of the colour, 0 to 255, and not slider positions: 0x0000FF reads as
// red 255, green 0, blue 0, since a COLORREF holds red in its low byte. Traditional Chinese shares
// the English wording here.
void CColorPanelDlg::OnCellHovered(GradientCell cell)
{
    const COLORREF c = m_model.Table().At(cell.row, cell.col);
    const QString format = theApp.m_language == LangSimplifiedChinese ? QStringLiteral("红:%1,绿:%2,蓝:%3")
                                                                       : QStringLiteral("Red:%1,Green:%2,Blue:%3");
    m_hoverColor->setText(format.arg(GetRValue(c)).arg(GetGValue(c)).arg(GetBValue(c)));
}

void CColorPanelDlg::OnLevelsChanged()
{
    RefreshGradient();
}

// The model gets the new mode before its start and end colours are read back for the buttons.
// Outside the custom mode the buttons are disabled and set to 0, and the table is rebuilt last.
void CColorPanelDlg::OnModeChanged()
{
    const auto mode = GradientMode(std::max(m_modeCombo->currentIndex(), 0));
    m_model.SetMode(m_levelsCombo->currentIndex(), mode);
    const bool custom = mode == GradientCustom;
    m_startButton->setEnabled(custom);
    m_endButton->setEnabled(custom);
    m_startButton->SetColor(custom ? m_model.StartColor() : 0);
    m_endButton->SetColor(custom ? m_model.EndColor() : 0);
    RefreshGradient();
}

// Takes both colours whichever button was used; the other button still holds the colour that it
// was given earlier.
void CColorPanelDlg::OnCustomColorsPicked()
{
    m_model.SetCustomColors(m_startButton->GetColor(), m_endButton->GetColor());
    RefreshGradient();
}

// Empties the working list only. OnRestore can fetch the application's palette again.
void CColorPanelDlg::OnClear()
{
    m_model.Clear();
    Repaint();
}

void CColorPanelDlg::OnDeleteLast()
{
    m_model.DeleteLast();
    Repaint();
}

// Rebuilds the table with the levels and mode now selected, and reloads the list from theApp,
// which this dialog doesn't change before OnOK. Colours added since opening are dropped.
void CColorPanelDlg::OnRestore()
{
    RefreshGradient();
    m_model.SetColors(theApp.m_paletteColors.data(), theApp.m_paletteCount);
    Repaint();
}

// Appends one colour from the colour dialog; cancelling it returns no value and changes nothing.
void CColorPanelDlg::OnSystemColor()
{
    const auto chosen = CurrentPrompter().Color(this, QColor(Qt::black), QString());
    if (!chosen)
        return;
    if (m_model.AppendColor(FromQColor(*chosen)) == CColorPanelModel::Append::Full) {
        ShowTooManyColors(true);
        return;
    }
    // This append succeeded but took the last place, so the user is told now, before a further
    // colour is refused.
    if (m_model.Count() == CColorPanelModel::kMaxColors)
        ShowTooManyColors(false);
    Repaint();
}

// Joins name and pattern without a blank, giving "Palette file(*.col)" in English. ApplyTexts must
// have set the name before.
QString CColorPanelDlg::PaletteFilter() const
{
    return m_filterName + QStringLiteral("(*.col)");
}

// Only composes the path of the start folder below the application's directory; it doesn't create
// the folder.
QString CColorPanelDlg::PaletteFolder() const
{
    return QDir(theApp.GetAppDirectory()).filePath(QStringLiteral("color box"));
}

// The file is read into a separate result, and the model is touched only after the status has been
// checked. A cancelled dialog or one of the three reported failures thus leaves the working list
// as it was.
void CColorPanelDlg::OnOpenPalette()
{
    const QString path = CurrentPrompter().OpenFileName(this, QString(), PaletteFolder(), PaletteFilter());
    if (path.isEmpty())
        return;
    const PaletteFileContents file = ReadPaletteFile(path, m_model.GradientProgram());
    switch (file.status) {
    case PaletteFileStatus::OpenFailed:
        MessageBox(QStringLiteral("打开文件失败！"), QString(), PromptButtons::Ok, PromptIcon::Error, this);
        return;
    case PaletteFileStatus::NotAPalette:
        MessageBox(QStringLiteral("非法调色盘文件！"), QString(), PromptButtons::Ok, PromptIcon::None, this);
        return;
    case PaletteFileStatus::GradientPalette:
        MessageBox(m_msgGradientPalette, QString(), PromptButtons::Ok, PromptIcon::None, this);
        return;
    default: break;
    }
    m_model.SetColors(file.colors.data(), int(file.colors.size()));
    Repaint();
}

// Writes the working list, including changes not yet confirmed with OK, and leaves theApp alone.
void CColorPanelDlg::OnSavePalette()
{
    QString path = CurrentPrompter().SaveFileName(this, QString(), PaletteFolder(), PaletteFilter());
    if (path.isEmpty())
        return;
    // The extension is added only when the name has none: "warm" becomes "warm.col", while
    // "warm.txt" stays as typed.
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".col");
    if (WritePaletteFile(path, m_model.Colors(), m_model.Count(), m_model.GradientProgram()) !=
        PaletteFileStatus::Ok)
        MessageBox(QStringLiteral("保存文件失败！"), QString(), PromptButtons::Ok, PromptIcon::Error, this);
}

void CColorPanelDlg::OnOK()
{
    // The upper bound limits the copy below to kMaxColors entries; m_paletteColors must have room
    // for that many.
    const int count = std::min(m_model.Count(), CColorPanelModel::kMaxColors);
    if (count <= 0) {
        reject();
        return;
    }
    // Only the first count entries are overwritten. Those behind them keep their earlier contents,
    // so readers of the palette must go by m_paletteCount.
    theApp.m_paletteCount = int16_t(count);
    std::copy(m_model.Colors(), m_model.Colors() + count, theApp.m_paletteColors.begin());
    accept();
}

// update() only schedules a paint event, and Qt merges several requests into one, so callers may
// call this again after RefreshGradient at little cost.
void CColorPanelDlg::Repaint()
{
    m_gradientArea->update();
    m_strip->update();
}

// OnInitDialog isn't called by Qt, so it has to be called here before the modal loop starts.
// Closing the dialog and pressing OK with an empty list both give false.
bool RunColorPanelDialog()
{
    CColorPanelDlg dialog(MainWindowWidget());
    dialog.OnInitDialog();
    return RunModal(&dialog) == QDialog::Accepted;
}
