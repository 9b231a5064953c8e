#pragma once
// The decoder's information for the video converter's Test button: a small dialog
// captioned with the decoder's name, listing codec, pixel format, file format,
// size, frame rate and bit rate.
#include "media/VideoGraph.h"
#include "ui/dialogs/VideoConverterTexts.h"

#include <QDialog>

class QFormLayout;

class CVideoRendererInfoDlg : public QDialog
{
    Q_OBJECT
public:
    CVideoRendererInfoDlg(const VideoDecoderInfo& info, const VideoConverterTexts& texts, QWidget* parent = nullptr);

    QFormLayout* Lines() const { return m_lines; }

private:
    QFormLayout* m_lines = nullptr;
};
