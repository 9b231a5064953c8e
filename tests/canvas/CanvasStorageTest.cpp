// The document's drawing stored as a canvas record: a drawing with every class
// made by the tools comes back byte for byte; a record that is cut short or damaged
// is refused and leaves the drawing as it was.
#include "EngineFixture.h"

#include <gtest/gtest.h>

namespace {

class CanvasStorageTest : public EngineFixture
{
protected:
    // One object of every class, drawn with the mouse.
    void DrawEveryClass()
    {
        const struct
        {
            int tool;
            std::vector<QPoint> presses;
        } steps[] = {
            {ToolLine, {{-90, -90}, {-10, -60}}},
            {ToolCurve, {{-90, -50}, {-10, -20}}},
            {ToolRectangle, {{10, -90}, {90, -60}}},
            {ToolRoundRectangle, {{10, -50}, {90, -20}}},
            {ToolCircle, {{-50, 20}, {-30, 20}}},
            {ToolLiEllipse, {{10, 10}, {90, 40}}},
            {ToolEllipse, {{-90, 60}, {-10, 60}, {-50, 80}}},
            {ToolRoundArc, {{10, 60}, {90, 60}, {50, 40}}},
            {ToolEllipseArc, {{-60, -10}, {60, -10}, {0, 5}, {-30, -30}}},
            {ToolPolygon, {{20, 70}, {60, 90}, {30, 95}}},
            {ToolPolyBezier, {{-80, 0}, {-60, -20}, {-40, 20}, {-20, 0}}},
        };
        for (const auto& step : steps) {
            engine->ChooseTool(step.tool);
            ClickThrough(step.presses);
            if (step.tool == ToolPolygon)
                DoubleClick(step.presses.back());
            if (step.tool == ToolPolyBezier)
                engine->Confirm();
        }
        engine->ChooseTool(ToolText);
        Press({0, 30});
        dynamic_cast<CText&>(*Model().m_texts.at(0)).EditBox().SetWindowText(QStringLiteral("文字 text"));
        engine->OnToolNone();
    }
};

TEST_F(CanvasStorageTest, DrawingWithEveryClassRoundTrips)
{
    DrawEveryClass();
    ASSERT_EQ(ObjectCount(), 12);
    const QByteArray record = Model().Save();
    CQuorvelDoc other;
    CCanvasModel& copy = DocumentCanvas(other);
    ASSERT_EQ(copy.Load(record), ArchiveStatus::Ok);
    EXPECT_EQ(copy.Save(), record);
    EXPECT_EQ(copy.m_canvasSize, QSize(200, 200));
    EXPECT_EQ(copy.m_canvasOrigin, QPoint(-100, -100));
    EXPECT_EQ(dynamic_cast<CText&>(*copy.m_texts.at(0)).m_text, QStringLiteral("文字 text"));
}

TEST_F(CanvasStorageTest, CutOrDamagedRecordChangesNothing)
{
    DrawEveryClass();
    const QByteArray record = Model().Save();
    CQuorvelDoc other;
    CCanvasModel& target = DocumentCanvas(other);
    target.m_canvasSize = QSize(50, 60);
    const QByteArray before = target.Save();
    // Every shorter record is refused.
    for (qsizetype n = 0; n < record.size(); ++n)
        ASSERT_NE(target.Load(QByteArrayView(record).first(n)), ArchiveStatus::Ok) << n;
    EXPECT_EQ(target.Save(), before);
    // A count that promises more objects than the record holds.
    QByteArray damaged = record;
    damaged[16] = char(0x7F);
    EXPECT_NE(target.Load(damaged), ArchiveStatus::Ok);
    EXPECT_EQ(target.Save(), before);
}

TEST_F(CanvasStorageTest, DocumentStartsWithTheCanvasDefaults)
{
    CQuorvelDoc fresh;
    EXPECT_FALSE(fresh.m_pCanvas);
    const CCanvasModel& canvas = DocumentCanvas(fresh);
    EXPECT_EQ(canvas.m_canvasSize, QSize(800, 800));
    EXPECT_EQ(canvas.m_canvasOrigin, QPoint(-400, -400));
    EXPECT_TRUE(canvas.IsEmpty());
    EXPECT_EQ(&DocumentCanvas(fresh), &canvas);
}

}  // namespace
