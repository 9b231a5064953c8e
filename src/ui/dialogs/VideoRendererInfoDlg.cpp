/*
 * Builds a read-only form from one VideoDecoderInfo, one row per value, entirely in the
 * constructor; the values are turned into label texts there, so the dialog does not follow later
 * changes of the video.
 */
#include "ui/dialogs/VideoRendererInfoDlg.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>

CVideoRendererInfoDlg::CVideoRendererInfoDlg(const VideoDecoderInfo& info, const VideoConverterTexts& texts,
                                             QWidget* parent)
    : QDialog(parent)
{
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setWindowTitle(info.decoderName);
    auto* layout = new QVBoxLayout(this);
    m_lines = new QFormLayout;
    auto add = [this](const QString& caption, const QString& value) {
        m_lines->addRow(caption, new QLabel(value, this));
    };
    add(texts.infoDecoder, info.decoderName);
    add(texts.infoCodec, info.codecName);
    add(texts.infoPixelFormat, info.pixelFormat);
    add(texts.infoContainer, info.container);
    add(texts.infoSize, QStringLiteral("%1 x %2").arg(info.width).arg(info.height));
    // Always three decimals, so rates that are not whole stay distinguishable: 29.97 shows as
    // "29.970" and 25 as "25.000".
    add(texts.infoFrameRate, QString::number(info.framesPerSecond, 'f', 3));
    // A bit rate of zero or less counts as unknown and shows as a dash.
    add(texts.infoBitRate, info.bitRate > 0 ? QString::number(info.bitRate) : QStringLiteral("-"));
    layout->addLayout(m_lines);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);
}
