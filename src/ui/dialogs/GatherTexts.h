#pragma once
// The texts of the sampling dialog. They are built in, in Chinese and English; the
// language byte picks them (traditional Chinese converts the Chinese ones). The
// few messages added beside them are looked up in the language files.
#include <QString>

struct GatherTexts
{
    QString caption;
    QString startGroup, sizeGroup, paramGroup;
    QString deleteLabel, widthLabel, heightLabel, fpsLabel, countLabel, displayLabel;
    QString vectorZoom, deleteButton, sampleButton, playButton, stopButton, openButton, saveButton, okButton;
    QString displayCentre, displayZoom, displayStretch;
    QString deleteQuestion, sliderTip, sizeQuestion;
};

// The texts of theApp's language.
GatherTexts CurrentGatherTexts();

// Fixed messages.
QString GatherVideoMemoryText();  // a capture's bitmap cannot be made
QString GatherMemoryText();       // a capture's bytes cannot be had
QString GatherSaveFailedText();
QString GatherOpenFailedText();
// Looked up in the language files.
QString GatherFileFormatText();
QString GatherScreenUnavailableText();
QString GatherNothingToSaveText();
QString GatherConvertMemoryText();
QString GatherSizeErrorText();    // a size edit at 0 or without a number
