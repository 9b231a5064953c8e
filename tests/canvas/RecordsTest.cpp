// The records of the drawing objects and of the whole drawing: the byte layout
// with its class tags, indices, counts and strings, round trips that keep every
// byte, and refused records that leave the drawing as it was.
#include "CanvasDriver.h"
#include "canvas/BoxObjects.h"
#include "canvas/CanvasModel.h"
#include "canvas/RotatedObjects.h"
#include "canvas/StrokeObjects.h"
#include "canvas/TextObject.h"
#include "support/FuzzSeeds.h"

#include <QtEndian>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Keeps the low 16 bits, least significant byte first, so the expected bytes do not depend on the
// byte order of the machine.
QByteArray U16(int v)
{
    QByteArray b(2, '\0');
    qToLittleEndian<uint16_t>(uint16_t(v), b.data());
    return b;
}

QByteArray U32(uint32_t v)
{
    QByteArray b(4, '\0');
    qToLittleEndian<uint32_t>(v, b.data());
    return b;
}

// Both readers take a byte offset and do not check it. The caller must know that the record is
// long enough, and converts to int32_t where a field is signed.
uint32_t ReadU32(const QByteArray& b, int at) { return qFromLittleEndian<uint32_t>(b.constData() + at); }
uint16_t ReadU16(const QByteArray& b, int at) { return qFromLittleEndian<uint16_t>(b.constData() + at); }

// A new archive for each call means the class has not been named yet, so the result starts with
// the full class header: tag, schema, name length and name, 6 bytes plus the name.
QByteArray ObjectBytes(CUnit& object)
{
    CArchive ar;
    ar.WriteObject(object);
    return ar.Bytes();
}

// The seed makes the pen and the points differ between objects, so a record loaded into the wrong
// object changes the bytes. The last coordinate, -40000 or below, does not fit into 16 signed bits
// and shows a field stored too narrow.
void SetBase(CUnit& u, int seed)
{
    u.m_penColor = 0x112233 + seed;
    u.m_penStyle = PS_DASH;
    u.m_penWidth = 3 + seed;
    u.m_rop2 = R2_NOTXORPEN;
    u.m_bkMode = OPAQUE;
    u.m_bkColor = 0x445566;
    u.m_p1 = {-7 - seed, 11};
    u.m_p2 = {300, -40000 - seed};
}

// One object of every class, its fields set to values that show in the bytes.
std::vector<std::unique_ptr<CUnit>> OneOfEach()
{
    std::vector<std::unique_ptr<CUnit>> all;
    auto line = std::make_unique<CDLine>();
    SetBase(*line, 1);
    all.push_back(std::move(line));
    auto curve = std::make_unique<CCurve>();
    SetBase(*curve, 2);
    curve->Points() = {{1, 2}, {3, 4}, {-5, 6}};
    all.push_back(std::move(curve));
    // The two rectangle classes take the same brush fields, so one loop fills both, with seeds 3
    // and 4.
    for (int i = 0; i < 2; ++i) {
        std::unique_ptr<CUnit> box = i == 0 ? std::unique_ptr<CUnit>(std::make_unique<CRectangle>())
                                            : std::unique_ptr<CUnit>(std::make_unique<CRoundRectangle>());
        SetBase(*box, 3 + i);
        box->m_brushStyle = BS_HATCHED;
        box->m_hatch = HS_DIAGCROSS;
        box->m_brushColor = 0x00AA00;
        all.push_back(std::move(box));
    }
    auto ellipse = std::make_unique<CEllipse>();
    SetBase(*ellipse, 5);
    ellipse->m_center = {40, 50};
    ellipse->SetRotation(0, 0, 30, 10);
    ellipse->m_radiusA = 30;
    ellipse->m_radiusB = 12;
    ellipse->m_brushStyle = BS_SOLID;
    all.push_back(std::move(ellipse));
    auto circle = std::make_unique<CRound>();
    SetBase(*circle, 6);
    circle->m_center = {20, 20};
    all.push_back(std::move(circle));
    auto polygon = std::make_unique<CPolygon>();
    SetBase(*polygon, 7);
    polygon->Points() = {{0, 0}, {10, 0}, {5, 9}};
    all.push_back(std::move(polygon));
    auto li = std::make_unique<CLiEllipse>();
    SetBase(*li, 8);
    li->m_hatch = HS_VERTICAL;
    all.push_back(std::move(li));
    auto roundArc = std::make_unique<CRoundArc>();
    SetBase(*roundArc, 9);
    roundArc->m_p3 = {9, 9};
    roundArc->m_radiusA = 14;
    roundArc->m_center = {1, -1};
    all.push_back(std::move(roundArc));
    auto arc = std::make_unique<CEllipseArc>();
    SetBase(*arc, 10);
    arc->SetRotation(0, 0, 10, 30);
    arc->m_radiusA = 8;
    arc->m_radiusB = 4;
    arc->m_arcStartPixel = {3, 4};
    arc->m_arcEndPixel = {5, 6};
    // Both angles are exact binary fractions, so they survive storing as floating point without
    // rounding.
    arc->m_startAngle = 12.5;
    arc->m_endAngle = 300.25;
    all.push_back(std::move(arc));
    auto bezier = std::make_unique<CPolyBezier>();
    SetBase(*bezier, 11);
    bezier->m_points = {{0, 0}, {1, 1}, {2, 2}, {3, 3}};
    all.push_back(std::move(bezier));
    auto text = std::make_unique<CText>();
    SetBase(*text, 12);
    // The line break and the characters outside ASCII make the UTF-8 byte length differ from the
    // number of characters, so mixing up the two lengths breaks the round trip.
    text->m_text = QStringLiteral("first line\r\n第二行");
    text->m_width = 120;
    text->m_height = 44;
    text->m_origin = {-20, 35};
    LogFont lf = PointFont(140, "DejaVu Sans");
    lf.lfItalic = 1;
    lf.lfWeight = 700;
    lf.lfCharSet = 134;
    text->SetFont(lf);
    all.push_back(std::move(text));
    return all;
}

// Passes one object of each class to Add and returns the same model, so a caller can save it in
// the same expression. The canvas origin is negative to cover signed values in the drawing header.
CCanvasModel& FillModel(CCanvasModel& model)
{
    for (auto& object : OneOfEach())
        model.Add(std::move(object));
    model.m_canvasSize = QSize(640, 480);
    model.m_canvasOrigin = QPoint(-320, -240);
    return model;
}

// --- layout ---

TEST(ObjectRecords, LineIsTheFortyByteBaseRecordAfterItsClassName)
{
    CDLine line;
    SetBase(line, 0);
    const QByteArray bytes = ObjectBytes(line);
    // The class header is 2 bytes of tag, 2 of schema, 2 of name length and 6 of name. The base
    // record is ten fields of 4 bytes.
    ASSERT_EQ(bytes.size(), 12 + 40);
    EXPECT_EQ(bytes.left(12), U16(0xFFFF) + U16(1) + U16(6) + QByteArray("CDLine"));
    EXPECT_EQ(ReadU32(bytes, 12), 0x112233u);
    EXPECT_EQ(ReadU32(bytes, 16), uint32_t(PS_DASH));
    EXPECT_EQ(ReadU32(bytes, 20), 3u);
    EXPECT_EQ(ReadU32(bytes, 24), uint32_t(R2_NOTXORPEN));
    EXPECT_EQ(ReadU32(bytes, 28), uint32_t(OPAQUE));
    EXPECT_EQ(ReadU32(bytes, 32), 0x445566u);
    EXPECT_EQ(int32_t(ReadU32(bytes, 36)), -7);
    EXPECT_EQ(int32_t(ReadU32(bytes, 40)), 11);
    // The base record starts at 12 and the second y is its tenth field: 12 + 9 * 4 = 48.
    EXPECT_EQ(int32_t(ReadU32(bytes, 48)), -40000);
}

TEST(ObjectRecords, RecordSizesOfEveryClass)
{
    // Sizes after the class header, written as sums of their parts. The curve has 12 bytes of pen,
    // 2 of count and three points of 8 bytes. A class added to OneOfEach needs an entry here,
    // because at() throws for a name it does not find.
    const std::map<QByteArray, int> sizes{{"CDLine", 40},      {"CCurve", 12 + 2 + 24},   {"CRectangle", 52},
                                          {"CRoundRectangle", 52}, {"CEllipse", 40 + 16 + 16 + 8 + 8},
                                          {"CRound", 40 + 16 + 8}, {"CPolygon", 40 + 12 + 2 + 24},
                                          {"CLiEllipse", 56},   {"CRoundArc", 40 + 8 + 4 + 8},
                                          {"CEllipseArc", 88 + 16 + 16}, {"CPolyBezier", 40 + 2 + 32}};
    for (auto& object : OneOfEach()) {
        const QByteArray name = object->ClassName();
        const QByteArray bytes = ObjectBytes(*object);
        // The length of a text record depends on its text and face name.
        // TextRecordCarriesTheFontMembersInTheirOrder checks its bytes instead.
        if (name == "CText")
            continue;
        EXPECT_EQ(bytes.size(), 6 + name.size() + sizes.at(name)) << name.constData();
    }
}

TEST(ObjectRecords, CurveRecordStartsWithThePenAndPolygonRepeatsIt)
{
    CCurve curve;
    SetBase(curve, 0);
    curve.Points() = {{7, 8}};
    // Skips the class header: 6 bytes and the 6 letters of CCurve. Unlike the line, this record
    // has no base part, only the pen, the point count and the points.
    const QByteArray c = ObjectBytes(curve).mid(12);
    EXPECT_EQ(c, U32(0x112233) + U32(PS_DASH) + U32(3) + U16(1) + U32(7) + U32(8));
    CPolygon polygon;
    SetBase(polygon, 0);
    // The name CPolygon has 8 letters, so the header is 14 bytes. The 40 bytes of the base record
    // follow, then the second copy of the pen and the count of an empty point list.
    const QByteArray p = ObjectBytes(polygon).mid(14);
    EXPECT_EQ(p.mid(40), U32(0x112233) + U32(PS_DASH) + U32(3) + U16(0));
}

TEST(ObjectRecords, TextRecordCarriesTheFontMembersInTheirOrder)
{
    CText text;
    SetBase(text, 0);
    text.m_height = 20;
    text.m_width = 30;
    text.m_origin = {1, 2};
    text.m_text = QStringLiteral("ab");
    LogFont lf;
    // The numeric font members get different values, so two members stored in swapped order cannot
    // produce the expected bytes.
    lf.lfCharSet = 1;
    lf.lfClipPrecision = 2;
    lf.lfEscapement = 3;
    lf.lfHeight = -4;
    lf.lfItalic = 5;
    lf.lfOrientation = 6;
    lf.lfOutPrecision = 7;
    lf.lfPitchAndFamily = 8;
    lf.lfQuality = 9;
    lf.lfWidth = 10;
    lf.lfWeight = 11;
    lf.lfUnderline = 12;
    lf.lfStrikeOut = 13;
    lf.lfFaceName = "Face";
    text.SetFont(lf);
    // Skips the class header, 6 + 5 bytes for CText, and the 40-byte base record.
    const QByteArray r = ObjectBytes(text).mid(6 + 5 + 40);
    // The literals are split after the length byte because a, b and F are hex digits and would
    // otherwise be read as part of the escape. Members given as escapes take one byte in the
    // record, those given through U32 take four.
    const QByteArray expected = U32(20) + U32(30) + U32(1) + U32(2) + QByteArray("\x02" "ab", 3) + QByteArray("\x01\x02", 2)
        + U32(3) + U32(uint32_t(-4)) + QByteArray("\x05", 1) + U32(6) + QByteArray("\x07\x08\x09", 3) + U32(10) + U32(11)
        + QByteArray("\x0C\x0D", 2) + QByteArray("\x04" "Face", 5);
    EXPECT_EQ(r, expected);
}

TEST(ObjectRecords, LaterObjectsOfAClassReferToItsIndex)
{
    CCanvasModel model;
    for (int i = 0; i < 2; ++i)
        model.Add(std::make_unique<CDLine>());
    for (int i = 0; i < 2; ++i)
        model.Add(std::make_unique<CCurve>());
    const QByteArray bytes = model.Save();
    // Indices: CDLine 1, its objects 2 and 3, CCurve 4, its objects 5 and 6.
    const int secondLine = 16 + 2 + 12 + 40;
    // The line array starts after the 16-byte header. Its count, the first class header and the
    // first record put the second tag at 16 + 2 + 12 + 40 = 70. The tag is 0x8000 plus the class
    // index 1, and no name follows it.
    EXPECT_EQ(ReadU16(bytes, secondLine), 0x8001);
    // The second line takes only 2 bytes of tag and 40 of record, so the curve array begins at 70
    // + 42 = 112.
    const int curves = secondLine + 2 + 40;
    EXPECT_EQ(ReadU16(bytes, curves), 2) << "the curve array's count";
    EXPECT_EQ(ReadU16(bytes, curves + 2), 0xFFFF);
    // An empty curve is 14 bytes: 12 of pen and 2 of count. The second curve's tag is therefore at
    // 112 + 2 + 12 + 14 = 140.
    const int secondCurve = curves + 2 + 12 + 14;
    EXPECT_EQ(ReadU16(bytes, secondCurve), 0x8004);
}

TEST(ObjectRecords, IndicesFrom0x7FFFOnUseTheLongTag)
{
    CCanvasModel model;
    // Class and objects share one numbering. CDLine takes 1 and these 0x7FFE lines take 2 to
    // 0x7FFF, which makes the next class, CCurve, the first with an index that no longer fits the
    // short tag.
    for (int i = 0; i < 0x7FFE; ++i)
        model.Add(std::make_unique<CDLine>());
    model.Add(std::make_unique<CCurve>());
    model.Add(std::make_unique<CCurve>());
    const QByteArray bytes = model.Save();
    // CDLine 1, lines 2 .. 0x7FFF, CCurve 0x8000.
    const int curves = 16 + 2 + 12 + 40 + (0x7FFE - 1) * 42;
    ASSERT_EQ(ReadU16(bytes, curves), 2);
    const int secondCurve = curves + 2 + 12 + 14;
    // 0x7FFF is the escape that announces a 32-bit tag. That tag has its highest bit set for a
    // class and the index 0x8000 in the lower bits.
    EXPECT_EQ(ReadU16(bytes, secondCurve), 0x7FFF);
    EXPECT_EQ(ReadU32(bytes, secondCurve + 2), 0x80008000u);
    CCanvasModel read;
    ASSERT_EQ(read.Load(bytes), ArchiveStatus::Ok);
    EXPECT_EQ(read.m_lines.size(), 0x7FFEu);
    EXPECT_EQ(read.m_curves.size(), 2u);
    // Saving what was loaded must give the same bytes, so the reader has to number classes and
    // objects just as the writer does.
    EXPECT_EQ(read.Save(), bytes);
}

TEST(ObjectRecords, CountsAndStringsTakeTheirLongFormsWhenLarge)
{
    CCurve curve;
    // 0xFFFF is the smallest count that needs the long form, since the 16-bit value 0xFFFF itself
    // announces the 32-bit count.
    curve.Points().assign(0xFFFF, QPoint(1, 1));
    const QByteArray points = ObjectBytes(curve);
    // The count follows the 12-byte class header and the 12 bytes of pen, so it is at 24 and its
    // long form at 26.
    EXPECT_EQ(ReadU16(points, 24), 0xFFFF);
    EXPECT_EQ(ReadU32(points, 26), 0xFFFFu);
    curve.Points().assign(0xFFFE, QPoint(1, 1));
    // One point fewer still fits the 16-bit count, which fixes the boundary from both sides.
    EXPECT_EQ(ReadU16(ObjectBytes(curve), 24), 0xFFFE);

    // Lengths on both sides of each change of form. One byte serves up to 254, 0xFF and 16 bits up
    // to 0xFFFD, and beyond that 0xFFFF and 32 bits follow. 0xFFFE takes the longest form because
    // the reader refuses that value as a 16-bit length, as the TextLengthMarkedWide case shows.
    for (const auto& [length, prefix] : std::vector<std::pair<int, QByteArray>>{
             {254, QByteArray("\xFE", 1)},
             {255, QByteArray("\xFF", 1) + U16(255)},
             {0xFFFD, QByteArray("\xFF", 1) + U16(0xFFFD)},
             {0xFFFE, QByteArray("\xFF", 1) + U16(0xFFFF) + U32(0xFFFE)},
             {70000, QByteArray("\xFF", 1) + U16(0xFFFF) + U32(70000)}}) {
        CText text;
        text.m_text = QString(length, QLatin1Char('x'));
        const QByteArray bytes = ObjectBytes(text);
        // The text starts after the class header (6 + 5), the base record (40) and four 4-byte
        // fields for height, width and origin.
        EXPECT_EQ(bytes.mid(6 + 5 + 40 + 16, prefix.size()), prefix) << length;
        CArchive ar(bytes);
        auto read = ar.ReadObject();
        ASSERT_TRUE(ar.ok()) << length;
        EXPECT_EQ(static_cast<CText&>(*read).m_text.size(), length);
    }
}

// --- round trips ---

TEST(DrawingRecords, EveryClassRoundTripsByteForByte)
{
    CCanvasModel model;
    const QByteArray bytes = FillModel(model).Save();
    EXPECT_EQ(ReadU32(bytes, 0), 640u);
    // The header is width, height, origin x and origin y, 4 bytes each, so the origin's y is at
    // 12.
    EXPECT_EQ(int32_t(ReadU32(bytes, 12)), -240);
    CCanvasModel read;
    ASSERT_EQ(read.Load(bytes), ArchiveStatus::Ok);
    EXPECT_EQ(read.m_canvasSize, QSize(640, 480));
    EXPECT_EQ(read.m_canvasOrigin, QPoint(-320, -240));
    // One object in each of the twelve arrays shows that both adding and loading sort objects by
    // class.
    for (CanvasObjectArray* array : {&read.m_lines, &read.m_curves, &read.m_rectangles, &read.m_roundRectangles,
                                     &read.m_ellipses, &read.m_circles, &read.m_polygons, &read.m_liEllipses,
                                     &read.m_roundArcs, &read.m_ellipseArcs, &read.m_polyBeziers, &read.m_texts})
        EXPECT_EQ(array->size(), 1u);
    // The byte comparison covers the stored fields together. The checks after it read a few values
    // back directly, since a writer and a reader with the same mistake would still agree with each
    // other.
    EXPECT_EQ(read.Save(), bytes);
    const CText& text = static_cast<const CText&>(*read.m_texts.front());
    EXPECT_EQ(text.m_text, QStringLiteral("first line\r\n第二行"));
    EXPECT_EQ(text.m_pFont->lfFaceName, QByteArray("DejaVu Sans"));
    EXPECT_EQ(text.m_pFont->lfWeight, 700);
    const auto& arc = static_cast<const CEllipseArc&>(*read.m_ellipseArcs.front());
    EXPECT_DOUBLE_EQ(arc.m_endAngle, 300.25);
    EXPECT_EQ(arc.m_arcEndPixel, QPoint(5, 6));
}

TEST(DrawingRecords, LoadedObjectsKeepTheirConstructorValuesForFieldsNotStored)
{
    CCanvasModel model;
    FillModel(model);
    // Selection is a state of the view and is not stored. Setting it before the save proves that
    // it does not come back with the objects.
    for (CanvasObjectArray* array : {&model.m_lines, &model.m_curves, &model.m_texts})
        array->front()->m_selected = true;
    CCanvasModel read;
    ASSERT_EQ(read.Load(model.Save()), ArchiveStatus::Ok);
    EXPECT_FALSE(read.m_lines.front()->m_selected);
    const CUnit& curve = *read.m_curves.front();
    EXPECT_EQ(curve.m_p1, QPoint()) << "a curve stores no base record";
    EXPECT_EQ(curve.m_bkColor, 0xFFFFFFu);
    EXPECT_EQ(curve.m_rop2, R2_COPYPEN);
    // The pen is part of the curve record. The curve was filled with seed 2, hence the added 2.
    EXPECT_EQ(curve.m_penColor, 0x112233u + 2);
    // The arc must count its angles as set after loading, although OneOfEach assigned only the
    // angles themselves.
    EXPECT_TRUE(static_cast<const CEllipseArc&>(*read.m_ellipseArcs.front()).m_anglesSet);
    const CText& text = static_cast<const CText&>(*read.m_texts.front());
    EXPECT_TRUE(text.m_loaded);
    EXPECT_FALSE(text.m_editCreated);
    EXPECT_FALSE(text.m_selected);
}

TEST(DrawingRecords, PolygonTakesTheSecondCopyOfItsPen)
{
    CPolygon polygon;
    SetBase(polygon, 0);
    QByteArray bytes = ObjectBytes(polygon);
    // Only the repeated pen colour at offset 54 changes, while the base record keeps 0x112233. The
    // result shows which of the two copies wins.
    bytes.replace(14 + 40, 4, U32(0x00ABCD));  // after the 14-byte class header and the base record
    CArchive ar(bytes);
    auto read = ar.ReadObject();
    ASSERT_TRUE(ar.ok());
    EXPECT_EQ(read->m_penColor, 0x00ABCDu);
}

// --- refused records ---

struct BadCase
{
    const char* name;
    // Builds the record when called, so the same table serves the refusal test and the fuzz seeds.
    std::function<QByteArray()> bytes;
    ArchiveStatus status;
};

// A canvas of 100 by 100 with its origin at 0, 0: the 16 bytes in front of the arrays.
QByteArray Header() { return U32(100) + U32(100) + U32(0) + U32(0); }
// An empty array is only its 16-bit count of zero, 2 bytes each. A whole drawing has twelve
// arrays, so the helpers below fill up to that number.
QByteArray EmptyArrays(int n)
{
    QByteArray b;
    for (int i = 0; i < n; ++i)
        b += U16(0);
    return b;
}
// A base record of 40 zero bytes, without tag or class header.
QByteArray LineRecord() { return QByteArray(40, '\0'); }
// The name length is taken from the name itself, so a case can misspell the name or change the
// schema without breaking the rest of the header.
QByteArray NewClass(const QByteArray& name, int schema = 1) { return U16(0xFFFF) + U16(schema) + U16(int(name.size())) + name; }
// A drawing whose line array holds the given objects and whose other arrays are empty.
QByteArray Lines(int count, const QByteArray& objects) { return Header() + U16(count) + objects + EmptyArrays(11); }
// Curves are the second array: one empty array before and ten after make twelve. The argument
// carries the count and also the point bytes behind it, so a case can let the two disagree.
QByteArray OneCurveWithCount(const QByteArray& count)
{
    return Header() + U16(0) + U16(1) + NewClass("CCurve") + U32(0) + U32(0) + U32(1) + count + EmptyArrays(10);
}
// Lets the case change a text object and then writes it normally. Texts are the eleventh array, so
// ten empty ones come before and one after.
QByteArray TextWith(const std::function<void(CText&)>& change)
{
    CText text;
    change(text);
    CArchive ar;
    ar.WriteObject(text);
    return Header() + EmptyArrays(10) + U16(1) + ar.Bytes() + EmptyArrays(1);
}

// Each record is meant to break one rule. RecordCutShort drops 23 bytes: the 22 of the eleven
// empty counts and the last byte of the line record. PointCountBeyondTheRecord claims five points,
// 40 bytes, with only 28 left. TagOfAnObjectNotAClass uses index 2, which belongs to the first
// line, while its class has index 1.
const BadCase kBadRecords[] = {
    {"Empty", [] { return QByteArray(); }, ArchiveStatus::Truncated},
    {"ShortHeader", [] { return Header().left(10); }, ArchiveStatus::Truncated},
    {"RecordCutShort", [] { return Lines(1, NewClass("CDLine") + LineRecord()).chopped(23); }, ArchiveStatus::Truncated},
    {"ClassNameCutShort", [] { return (Header() + U16(1) + U16(0xFFFF) + U16(1) + U16(6) + "CDL"); }, ArchiveStatus::Truncated},
    {"MissingArrays", [] { return Header() + U16(0) + U16(0); }, ArchiveStatus::Truncated},
    {"UnknownClassName", [] { return Lines(1, NewClass("CDLinx") + LineRecord()); }, ArchiveStatus::UnknownClass},
    {"SchemaTwo", [] { return Lines(1, NewClass("CDLine", 2) + LineRecord()); }, ArchiveStatus::BadSchema},
    {"NegativePointCount", [] { return OneCurveWithCount(U16(0xFFFF) + U32(0xFFFFFFFF)); }, ArchiveStatus::BadCount},
    {"HugePointCount", [] { return OneCurveWithCount(U16(0xFFFF) + U32(0x10000000)); }, ArchiveStatus::BadCount},
    {"PointCountBeyondTheRecord", [] { return OneCurveWithCount(U16(5) + U32(1) + U32(2)); }, ArchiveStatus::BadCount},
    {"LongFormOfASmallCount", [] { return OneCurveWithCount(U16(0xFFFF) + U32(1) + U32(1) + U32(2)); }, ArchiveStatus::BadCount},
    {"NegativeObjectCount", [] { return Header() + U16(0xFFFF) + U32(0x80000000) + EmptyArrays(11); }, ArchiveStatus::BadCount},
    {"HugeObjectCount", [] { return Header() + U16(0xFFFF) + U32(0x7FFFFFFF) + EmptyArrays(11); }, ArchiveStatus::BadCount},
    {"TagOfAClassNeverNamed", [] { return Lines(1, U16(0x8005) + LineRecord()); }, ArchiveStatus::BadIndex},
    {"TagOfAnObjectNotAClass",
     [] { return Lines(2, NewClass("CDLine") + LineRecord() + U16(0x8002) + LineRecord()); }, ArchiveStatus::BadIndex},
    {"LongTagOfAClassNeverNamed", [] { return Lines(1, U16(0x7FFF) + U32(0x80009000) + LineRecord()); }, ArchiveStatus::BadIndex},
    {"ReferenceToAnEarlierObject",
     [] { return Lines(2, NewClass("CDLine") + LineRecord() + U16(0x0002)); }, ArchiveStatus::BadReference},
    {"LongReferenceToAnObject", [] { return Lines(1, U16(0x7FFF) + U32(0x00000003)); }, ArchiveStatus::BadReference},
    {"EmptyObject", [] { return Lines(1, U16(0)); }, ArchiveStatus::BadReference},
    {"ClassNamedTwice",
     [] { return Lines(2, NewClass("CDLine") + LineRecord() + NewClass("CDLine") + LineRecord()); }, ArchiveStatus::BadReference},
    {"CurveInTheLineArray", [] { return Lines(1, NewClass("CCurve") + U32(0) + U32(0) + U32(1) + U16(0)); }, ArchiveStatus::WrongClass},
    {"FaceNameTooLong", [] { return TextWith([](CText& t) { t.m_pFont->lfFaceName = QByteArray(40, 'F'); }); }, ArchiveStatus::BadField},
    {"TextNotUtf8",
     [] {
         QByteArray b = TextWith([](CText& t) { t.m_text = QStringLiteral("ab"); });
         // 0xC3 opens a two-byte UTF-8 sequence, but 0x28 cannot continue one. The length byte
         // stays 2, so only the encoding is wrong.
         return b.replace(b.indexOf("\x02" "ab"), 3, QByteArray("\x02\xC3\x28", 3));
     },
     ArchiveStatus::BadField},
    {"TextLengthBeyondTheRecord",
     [] {
         QByteArray b = TextWith([](CText& t) { t.m_text = QStringLiteral("ab"); });
         // The length claims almost 2 GiB. It has to be compared with the bytes that are left
         // before memory is reserved or text is read.
         return b.replace(b.indexOf("\x02" "ab"), 3, QByteArray("\xFF", 1) + U16(0xFFFF) + U32(0x7FFFFFF0));
     },
     ArchiveStatus::BadCount},
    {"TextLengthMarkedWide",
     [] {
         QByteArray b = TextWith([](CText& t) { t.m_text = QStringLiteral("ab"); });
         // After the 0xFF prefix, 0xFFFE does not count as a length and is refused with a status
         // of its own.
         return b.replace(b.indexOf("\x02" "ab"), 3, QByteArray("\xFF", 1) + U16(0xFFFE));
     },
     ArchiveStatus::BadString},
};

class BadRecord : public ::testing::TestWithParam<BadCase>
{
};

TEST_P(BadRecord, IsRefusedWithItsStatusAndTheDrawingStaysAsItWas)
{
    CCanvasModel model;
    // The model is filled first, so a refused load that had already cleared or replaced part of
    // the drawing would change the second save.
    const QByteArray before = FillModel(model).Save();
    EXPECT_EQ(model.Load(GetParam().bytes()), GetParam().status);
    EXPECT_EQ(model.Save(), before);
    EXPECT_FALSE(ArchiveStatusText(GetParam().status).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Cases, BadRecord, ::testing::ValuesIn(kBadRecords),
                         CaseName());

// Reads correct records built with the same helpers. If a helper itself produced a broken record,
// cases above could be refused for the wrong reason and still pass.
TEST(BadRecordSanity, TheUnchangedFormsOfTheBadCasesAreRead)
{
    CCanvasModel model;
    EXPECT_EQ(model.Load(Lines(1, NewClass("CDLine") + LineRecord())), ArchiveStatus::Ok);
    // One point needs 8 bytes and gets them, which is the correct counterpart of the cases with a
    // wrong point count.
    EXPECT_EQ(model.Load(OneCurveWithCount(U16(1) + U32(1) + U32(2))), ArchiveStatus::Ok);
    EXPECT_EQ(model.Load(TextWith([](CText& t) { t.m_text = QStringLiteral("ab"); })), ArchiveStatus::Ok);
    EXPECT_EQ(model.m_texts.size(), 1u);
}

// The seeds of the record reader's fuzz target.
TEST(RecordFuzzSeeds, WriteTheCanvasRecordSeeds)
{
    // The seeds cover a full drawing, an empty one and each refused record, so the fuzz target
    // starts from accepted input as well as from the error paths.
    CCanvasModel model;
    ASSERT_TRUE(WriteFuzzSeed("canvas_records", "one-of-each", FillModel(model).Save()));
    CCanvasModel empty;
    ASSERT_TRUE(WriteFuzzSeed("canvas_records", "empty", empty.Save()));
    // The case name becomes the seed's name, so names in the table have to differ here as well as
    // in the test suite.
    for (const BadCase& c : kBadRecords)
        ASSERT_TRUE(WriteFuzzSeed("canvas_records", QString::fromLatin1(c.name), c.bytes()));
}

}  // namespace
