#pragma once
// The RGB-order list of the " Data " page: in which order the colour bytes of a
// group of pixels leave the controller. Rows are kept top to bottom; the writers
// read colour lists from the last row to the first, so groups are built by
// inserting every new row at the top.
#include <QByteArray>
#include <QString>
#include <vector>
#include <cstdint>

// The number a text begins with, read as C's atoi reads it: leading white space, a
// sign, then digits up to the first other character; 0 when no digit follows. Held
// to the int range instead of overflowing.
int LeadingNumber(const QByteArray& text);

// The most rows an RGB-order file may bring: one group of the largest cycle in
// three colours.
constexpr int kMaxRgbOrderFileRows = 65535;

struct RgbOrderRow
{
    QString m_pixel;  // pixel number inside the group, 1-based, or "null"
    QString m_color;  // "r", "g", "b" or "null"

    bool operator==(const RgbOrderRow&) const = default;

    // The list icon: 0 r, 1 g, 2 b, 3 null, -1 for any other colour text.
    int Icon() const;
    // The first letter of the colour text, or 0 for an empty text.
    char Letter() const;
    // The number of the pixel text (LeadingNumber); "null" counts 0.
    int PixelNumber() const;
    // The 0-based pixel offset the writers use: number - 1, or 0 for number 0.
    int64_t PixelOffset() const;
};

class RgbOrderList
{
public:
    const std::vector<RgbOrderRow>& Rows() const { return m_rows; }
    int Count() const { return int(m_rows.size()); }
    const RgbOrderRow& Row(int i) const { return m_rows[size_t(i)]; }
    bool IsEmpty() const { return m_rows.empty(); }

    void Clear() { m_rows.clear(); }
    void InsertTop(RgbOrderRow row);
    void Append(RgbOrderRow row) { m_rows.push_back(std::move(row)); }

    // Deletes every row and builds one group for cycle pixels: for pixel k from
    // cycle down to 1 the rows (k,"r") - or (k,"r"), (k,"g"), (k,"b") for two or
    // three base colours - each inserted at the top. Nothing for a cycle below 1
    // or a base colour count outside 1..3.
    void BuildGroup(int cycle, int baseColors);
    // A "null" row at the top.
    void InsertNullRow();
    // Row drag and drop: a copy of row dragged goes in before row drop (drop at or
    // past the end, or negative, means after the last row), then the dragged row is
    // removed. Returns false when dragged is not a row.
    bool MoveRow(int dragged, int drop);

    bool operator==(const RgbOrderList&) const = default;

private:
    std::vector<RgbOrderRow> m_rows;
};
