#pragma once
// The base of tests that touch the editor state: theApp back at its constructor's
// values, a temporary program folder, the seam registry empty but for a scripted
// prompter (the one place seams are reset), the random generator at its start, and
// a document when asked for.
#include "app/QuorvelApp.h"
#include "app/Seams.h"
#include "document/QuorvelDoc.h"
#include "support/Printers.h"
#include "support/ScriptedPrompter.h"

#include <QByteArray>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

class AppFixture : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // A new document in theApp.m_pDoc (owned by the fixture).
    CQuorvelDoc& MakeDocument();
    // A grid of rows x cols and a new document holding one frame filled with fill,
    // current, frames inserted after it.
    CQuorvelDoc& MakeDocumentWithOneFrame(int rows, int cols, COLORREF fill);
    // Path of a file in the temporary program folder.
    QString AppFile(const QString& name) const;
    // Writes bytes to a file of the program folder and returns its path.
    QString WriteAppFile(const QString& name, const QByteArray& bytes) const;

    QTemporaryDir m_appDir;
    ScriptedPrompter m_prompter;
    std::unique_ptr<CQuorvelDoc> m_doc;
};

// The document's frames by their first cell, the current one in brackets: "1 [2] 3".
QString FrameLayout(const CQuorvelDoc& doc);

// A frame of the given size with every cell set to color.
std::unique_ptr<Frame> FilledFrame(int rows, int cols, COLORREF color);
