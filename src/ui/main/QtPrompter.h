#pragma once
// The prompter of the program: Qt's message boxes and file, colour and font dialogs.
#include "app/Prompt.h"

Prompter& QtPrompterInstance();
