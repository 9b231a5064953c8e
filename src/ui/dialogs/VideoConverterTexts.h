#pragma once
// The texts of the video converter. Simplified Chinese is built in; in English and
// traditional Chinese the dialog shows English texts, read from English.ini with
// built-in English defaults.
#include <QString>

struct VideoConverterTexts
{
    QString caption;
    QString openButton, convertButton, pauseButton, stopButton, screenButton, grabButton, testButton, okButton;
    QString infoLabel, widthLabel, heightLabel, fpsLabel, intervalLabel;
    // Messages of failures the dialog reports.
    QString openFailed, snapshotFailed, sampleMemory, convertMemory;
    // Captions of the renderer information's lines.
    QString infoDecoder, infoCodec, infoPixelFormat, infoContainer, infoSize, infoFrameRate, infoBitRate;
};

VideoConverterTexts CurrentVideoConverterTexts();

// The file dialogs' filters.
QString VideoOpenFilter();
QString VideoConvertFilter();
QString VideoGrabFilter();
