#pragma once
// The line tools' messages, questions and file dialogs, shown through the prompt
// seam: the line panel is this host, and so is any test that drives the engine.
#include "controller/LineToolEngine.h"

class LineToolPrompts : public LineToolHost
{
public:
    void ReportProblem(LineToolProblem problem) override;
    bool ConfirmDelete(const CellRect& cells) override;
    bool ConfirmReplaceWiring() override;
    bool ConfirmReset() override;
    QString LineFileToSave() override;
    QString LineFileToOpen() override;
};
