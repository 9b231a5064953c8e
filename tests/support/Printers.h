#pragma once
// How failed assertions show the Qt and project types they compare: as readable text
// rather than the bytes of the object. Every test file sees these (the test build
// includes this header first), so gtest finds them for values and for containers.
#include <QtCore/qcontainerfwd.h>
#include <iosfwd>

class QByteArray;
class QColor;
class QPoint;
class QPointF;
class QRect;
class QSize;
class QString;
class QUrl;

struct AnimationGrid;
struct CellPos;
struct CellRect;
struct ControllerParams;
class RgbOrderList;
struct RgbOrderRow;

void PrintTo(const QString& text, std::ostream* os);
void PrintTo(const QByteArray& bytes, std::ostream* os);
void PrintTo(const QList<QString>& texts, std::ostream* os);
void PrintTo(const QPoint& p, std::ostream* os);
void PrintTo(const QPointF& p, std::ostream* os);
void PrintTo(const QSize& s, std::ostream* os);
void PrintTo(const QRect& r, std::ostream* os);
void PrintTo(const QColor& c, std::ostream* os);
void PrintTo(const QUrl& url, std::ostream* os);

void PrintTo(const AnimationGrid& g, std::ostream* os);
void PrintTo(const CellPos& p, std::ostream* os);
void PrintTo(const CellRect& r, std::ostream* os);
void PrintTo(const ControllerParams& p, std::ostream* os);
void PrintTo(const RgbOrderRow& row, std::ostream* os);
void PrintTo(const RgbOrderList& list, std::ostream* os);
