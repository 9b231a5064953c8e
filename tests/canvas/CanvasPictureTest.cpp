// Draws one object of every class into one picture and keeps it as
// build/canvas-objects.png, to look at.
#include "canvas/BoxObjects.h"
#include "canvas/RotatedObjects.h"
#include "canvas/StrokeObjects.h"
#include "canvas/TextObject.h"

#include <QCoreApplication>
#include <QImage>
#include <gtest/gtest.h>

namespace {

// Builds twelve drawing objects directly, without mouse steps, and renders them into one 480 x 360
// image. Gallery places each object by its cell number and hands over a vector that owns them; the
// test draws them in that order, adds the borders, requires more than 40 non-white pixels in each
// cell and then saves the image.
constexpr int kCell = 120;

// The objects, each inside its own cell of a 4 x 3 grid, drawn in copy mode.
std::vector<std::unique_ptr<CUnit>> Gallery()
{
    std::vector<std::unique_ptr<CUnit>> all;
    // Turns a cell number and an offset into picture coordinates, with four cells to a row: at(6,
    // 60, 10) gives (2 * 120 + 60, 1 * 120 + 10) = (300, 130).
    const auto at = [](int cell, int x, int y) { return QPoint((cell % 4) * kCell + x, (cell / 4) * kCell + y); };
    // Takes ownership and returns a plain pointer for setting further fields. It stays valid as
    // the vector grows, because only the unique_ptr is moved and not the object. Objects filled in
    // through their own class are added last.
    const auto add = [&](std::unique_ptr<CUnit> u, COLORREF pen, int width = 1) {
        u->m_penColor = pen;
        u->m_penWidth = width;
        all.push_back(std::move(u));
        return all.back().get();
    };
    CUnit* line = add(std::make_unique<CDLine>(), RGB(200, 0, 0), 3);
    line->m_p1 = at(0, 15, 100);
    line->m_p2 = at(0, 105, 20);
    auto curve = std::make_unique<CCurve>();
    // The 31 points run from x = 10 to x = 100, and the sine keeps y between 25 and 95, inside the
    // cell.
    for (int i = 0; i <= 30; ++i)
        curve->Points().push_back(at(1, 10 + i * 3, 60 + int(35 * std::sin(i / 4.0))));
    add(std::move(curve), RGB(0, 120, 0), 2);
    CUnit* rect = add(std::make_unique<CRectangle>(), RGB(0, 0, 200), 2);
    rect->m_p1 = at(2, 15, 20);
    rect->m_p2 = at(2, 105, 95);
    rect->m_brushStyle = BS_HATCHED;
    rect->m_hatch = HS_CROSS;
    rect->m_brushColor = RGB(120, 120, 255);
    CUnit* round = add(std::make_unique<CRoundRectangle>(), RGB(160, 0, 160), 1);
    round->m_p1 = at(3, 10, 25);
    round->m_p2 = at(3, 110, 95);
    round->m_brushStyle = BS_SOLID;
    round->m_brushColor = RGB(255, 210, 255);
    CUnit* ellipse = add(std::make_unique<CEllipse>(), RGB(220, 90, 0), 2);
    ellipse->m_center = at(4, 60, 60);
    ellipse->SetRotation(at(4, 20, 20).x(), at(4, 20, 20).y(), at(4, 100, 100).x(), at(4, 100, 100).y());
    ellipse->m_radiusA = 20;
    ellipse->m_radiusB = 50;
    CUnit* circle = add(std::make_unique<CRound>(), RGB(0, 140, 140), 1);
    circle->m_center = at(5, 60, 60);
    // The radius comes from the distance between (60, 60) and (60, 15), which is 45, so the circle
    // spans 15 to 105.
    circle->SetRadiusFromPoint(circle->m_center.x(), circle->m_center.y(), at(5, 60, 15).x(), at(5, 60, 15).y());
    circle->m_brushStyle = BS_HATCHED;
    circle->m_hatch = HS_FDIAGONAL;
    circle->m_brushColor = RGB(0, 140, 140);
    auto polygon = std::make_unique<CPolygon>();
    polygon->Points() = {at(6, 60, 10), at(6, 110, 50), at(6, 90, 110), at(6, 30, 110), at(6, 10, 50)};
    add(std::move(polygon), RGB(90, 60, 0), 2);
    CUnit* li = add(std::make_unique<CLiEllipse>(), RGB(0, 0, 0), 1);
    li->m_p1 = at(7, 10, 30);
    li->m_p2 = at(7, 110, 90);
    li->m_brushStyle = BS_SOLID;
    li->m_brushColor = RGB(255, 240, 120);
    auto roundArc = std::make_unique<CRoundArc>();
    // All three points lie 40 from (60, 60), so one circle passes through them. The chords are set
    // from these points and share m_p2.
    roundArc->m_p1 = at(8, 20, 60);
    roundArc->m_p2 = at(8, 60, 100);
    roundArc->m_p3 = at(8, 100, 60);
    roundArc->SetFirstChord(roundArc->m_p1.x(), roundArc->m_p1.y(), roundArc->m_p2.x(), roundArc->m_p2.y());
    roundArc->SetSecondChord(roundArc->m_p2.x(), roundArc->m_p2.y(), roundArc->m_p3.x(), roundArc->m_p3.y());
    add(std::move(roundArc), RGB(200, 0, 80), 3);
    auto arc = std::make_unique<CEllipseArc>();
    arc->m_center = at(9, 60, 60);
    arc->SetRotation(at(9, 0, 60).x(), at(9, 0, 60).y(), at(9, 120, 60).x(), at(9, 120, 60).y());
    arc->m_radiusA = 45;
    arc->m_radiusB = 30;
    arc->m_anglesSet = true;
    arc->m_startAngle = 200;
    arc->m_endAngle = 90;
    add(std::move(arc), RGB(0, 90, 200), 2);
    auto bezier = std::make_unique<CPolyBezier>();
    // Seven points make two cubic segments: a start point, then two controls and an end point for
    // each. The controls at y = 0 and y = 120 are in line with the shared point (60, 60), so the
    // join is smooth.
    bezier->m_points = {at(10, 10, 100), at(10, 20, 0), at(10, 60, 0), at(10, 60, 60), at(10, 60, 120),
                        at(10, 100, 120), at(10, 110, 20)};
    add(std::move(bezier), RGB(120, 0, 200), 2);
    auto text = std::make_unique<CText>();
    text->m_origin = at(11, 10, 25);
    text->m_text = QStringLiteral("Quorvel\r\ncanvas\r\ntext");
    text->m_loaded = true;
    text->m_pFont->lfFaceName = "DejaVu Sans";
    text->m_pFont->lfHeight = -18;
    text->m_pFont->lfWeight = 700;
    add(std::move(text), RGB(30, 30, 30), 1);
    return all;
}

TEST(CanvasPicture, EveryClassDrawsInsideItsCell)
{
    QImage picture(4 * kCell, 3 * kCell, QImage::Format_RGB32);
    picture.fill(Qt::white);
    CCanvasDC dc(picture);
    for (auto& object : Gallery())
        object->Draw(dc);
    // Light cell borders so that the twelve cells show.
    for (int i = 1; i < 4; ++i)
        for (int y = 0; y < picture.height(); ++y)
            picture.setPixel(i * kCell, y, qRgb(225, 225, 225));
    for (int j = 1; j < 3; ++j)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, j * kCell, qRgb(225, 225, 225));
    for (int cell = 0; cell < 12; ++cell) {
        int ink = 0;
        // Starts at 1, like x below, because row 0 and column 0 of a cell can hold a border, whose
        // grey would count as ink.
        for (int y = 1; y < kCell; ++y)
            for (int x = 1; x < kCell; ++x) {
                // The mask drops the alpha byte: an opaque white pixel reads as 0xFFFFFFFF and
                // must compare equal to 0xFFFFFF.
                const QRgb p = picture.pixel((cell % 4) * kCell + x, (cell / 4) * kCell + y) & 0xFFFFFF;
                ink += p != 0xFFFFFF ? 1 : 0;
            }
        EXPECT_GT(ink, 40) << "cell " << cell;
    }
    EXPECT_TRUE(picture.save(QCoreApplication::applicationDirPath() + QStringLiteral("/../canvas-objects.png")));
}

}  // namespace
