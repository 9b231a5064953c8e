#pragma once
// The " Data " page's save and open buttons for RGB-order files: the file dialog,
// the file itself (controller/ZephFile.h) and the message when it fails. Both
// return true when the file was written or taken.
#include "controller/ControllerSettings.h"

class QWidget;

bool SaveRgbOrderFile(const ControllerSettings& settings, QWidget* parent = nullptr);
// Cancelled or refused, the cycle and the list stay; the null count goes back to 0.
bool OpenRgbOrderFile(ControllerSettings& settings, QWidget* parent = nullptr);
