#include "controller/LedDataWriter.h"

#include "app/LanguageText.h"
#include "app/PanelLinks.h"
#include "app/QuorvelApp.h"
#include "ui/Prompt.h"

#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

namespace {

// The header keeps sizes and counts in 16 bits.
constexpr int64_t kMax16 = 65535;
constexpr int kMaxPort = 65535;
// Port files are written in chunks of about this size.
constexpr size_t kChunkBytes = size_t(4) << 20;

bool IsOneColor(int baseColors)
{
    return baseColors != 2 && baseColors != 3;
}

bool IsPackedFill(int format)
{
    return format == FormatKt7730 || format == FormatSpi595 || format == FormatMy9221;
}

// Rows of the list that put a byte: r, g, b and n with colour, r and n with one.
int RowsThatPut(const RgbOrderList& list, bool oneColor)
{
    int count = 0;
    for (const RgbOrderRow& row : list.Rows()) {
        const char x = row.Letter();
        if (x == 'r' || x == 'n' || (!oneColor && (x == 'g' || x == 'b')))
            ++count;
    }
    return count;
}

std::array<uint8_t, 256> GrayTable(int grayLevels, int format)
{
    int shift = 0;
    bool highBit = false;
    switch (grayLevels) {
    case 2: shift = 7; break;
    case 8: shift = 5; break;
    case 16: shift = 4; break;
    case 32: shift = 3; break;
    case 64: shift = 2; break;
    case 128:
        shift = 1;
        highBit = format == FormatLpd8806;
        break;
    default: break;
    }
    std::array<uint8_t, 256> table{};
    for (int v = 0; v < 256; ++v)
        table[size_t(v)] = uint8_t((v >> shift) | (highBit ? 0x80 : 0));
    return table;
}

void Put16(uint8_t* p, int64_t v)
{
    p[0] = uint8_t(v & 0xFF);
    p[1] = uint8_t((v >> 8) & 0xFF);
}

// How one port's frame blocks are laid out. Sizes depend on the lane length only,
// never on the colours, so they are known before anything is written.
struct PortLayout
{
    int64_t laneLength = 1;    // 1 + the highest index on the port
    int64_t raisedLength = 1;  // the lane raised to a whole number of groups
    int64_t mappedBytes = 0;   // bytes the RGB-order list puts for the whole lane
    int64_t blockBytes = 0;    // n: the frame block before padding
    int64_t paddedBytes = 0;   // the block padded to whole sectors
};

struct Settings
{
    bool oneColor = false;
    bool vantorBits = false;   // one colour on Vantor: eight lamps to a byte
    bool pack16 = false;       // LPD6803 on Norvik-1 at 32 levels: 5-5-5 words
    int cycle = 1;
    int rowsThatPut = 0;
};

PortLayout LayoutFor(int64_t laneLength, const Settings& s)
{
    PortLayout l;
    l.laneLength = laneLength;
    l.raisedLength = (laneLength + s.cycle - 1) / s.cycle * s.cycle;
    const int64_t groups = l.raisedLength / s.cycle;
    l.mappedBytes = groups * s.rowsThatPut;
    int64_t n = l.mappedBytes;
    if (s.vantorBits)
        n = (l.raisedLength + 7) / 8;
    if (s.pack16)
        n = 2 * ((n + 2) / 3);
    l.blockBytes = n;
    l.paddedBytes = (n + kLedSectorBytes - 1) / kLedSectorBytes * kLedSectorBytes;
    return l;
}

// Turns frames into one port's blocks. Where each byte of a block comes from (cell
// and colour channel, or nothing) is worked out once per port; a frame is then a
// gather, the gray table and, for two formats, a packing step.
class PortEncoder
{
public:
    PortEncoder(const LedDataJob& job, const Settings& s, const PortLayout& layout,
                const std::vector<const LinePoint*>& records, const std::array<uint8_t, 256>& gray)
        : m_settings(s), m_layout(layout), m_gray(gray)
    {
        // The lane: for each position the grid cell of its lamp, or -1 (black).
        std::vector<int32_t> lane(size_t(layout.laneLength), -1);
        if (IsPackedFill(job.m_params.m_format)) {
            // The port's records from the tail of the wiring list to the head take
            // positions 0, 1, 2, ...; their indices are ignored.
            size_t pos = 0;
            for (auto it = records.rbegin(); it != records.rend() && pos < lane.size(); ++it)
                lane[pos++] = (*it)->m_row * job.m_cols + (*it)->m_col;
        } else {
            for (const LinePoint* r : records)
                lane[size_t(r->m_index)] = r->m_row * job.m_cols + r->m_col;
        }
        for (int32_t cell : lane)
            m_maxCell = std::max(m_maxCell, cell);

        const int bytesPerLamp = s.oneColor ? 1 : 3;
        // Lamp bytes at or beyond the lane are those of black lamps.
        auto source = [&](int64_t pos) -> int32_t {
            if (pos < 0 || pos >= layout.laneLength * bytesPerLamp)
                return -1;
            const int32_t cell = lane[size_t(pos / bytesPerLamp)];
            return cell < 0 ? -1 : cell * 4 + int32_t(pos % bytesPerLamp);
        };

        // With Vantor bits only the first lane-length bytes of the block count.
        const int64_t wanted = s.vantorBits ? std::min(layout.mappedBytes, layout.raisedLength) : layout.mappedBytes;
        m_sources.reserve(size_t(wanted));
        const std::vector<RgbOrderRow>& rows = job.m_rgbOrder.Rows();
        const int64_t groupBytes = int64_t(s.cycle) * bytesPerLamp;
        const int64_t totalBytes = layout.raisedLength * bytesPerLamp;
        for (int64_t start = 0; start < totalBytes && int64_t(m_sources.size()) < wanted; start += groupBytes) {
            if (s.oneColor) {
                for (const RgbOrderRow& row : rows) {
                    const char x = row.Letter();
                    if (x == 'r')
                        m_sources.push_back(source(start + row.PixelOffset()));
                    else if (x == 'n')
                        m_sources.push_back(-1);
                }
            } else {
                for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
                    const char x = it->Letter();
                    const int64_t lamp = start + 3 * int64_t(it->PixelOffset());
                    if (x == 'r')
                        m_sources.push_back(source(lamp));
                    else if (x == 'g')
                        m_sources.push_back(source(lamp + 1));
                    else if (x == 'b')
                        m_sources.push_back(source(lamp + 2));
                    else if (x == 'n')
                        m_sources.push_back(-1);
                }
            }
        }
        if (int64_t(m_sources.size()) > wanted)
            m_sources.resize(size_t(wanted));
        if (s.vantorBits || s.pack16)
            m_scratch.resize(m_sources.size());
    }

    // Writes the block's n bytes; the padding after them is left alone.
    void Encode(const Frame& frame, uint8_t* out)
    {
        const COLORREF* cells = frame.m_pixels.data();
        const bool checked = int64_t(frame.m_pixels.size()) <= m_maxCell;
        const size_t count = m_sources.size();

        if (!m_settings.vantorBits && !m_settings.pack16) {
            Gather(cells, frame, checked, out, count, true);
            return;
        }
        uint8_t* raw = m_scratch.data();
        if (m_settings.vantorBits) {
            Gather(cells, frame, checked, raw, count, false);
            // Eight lamps to a byte, the first lamp in bit 0; bytes the list did not
            // put count as 0.
            const int64_t lamps = m_layout.raisedLength;
            const int64_t bytes = (lamps + 7) / 8;
            for (int64_t b = 0; b < bytes; ++b) {
                uint8_t v = 0;
                for (int bit = 0; bit < 8; ++bit) {
                    const int64_t i = b * 8 + bit;
                    if (i < lamps && size_t(i) < count && raw[i] != 0)
                        v = uint8_t(v | (1u << bit));
                }
                out[b] = m_gray[v];
            }
            return;
        }
        Gather(cells, frame, checked, raw, count, true);
        Pack16(raw, count, out);
    }

private:
    void Gather(const COLORREF* cells, const Frame& frame, bool checked, uint8_t* out, size_t count,
                bool applyGray) const
    {
        const int32_t* src = m_sources.data();
        const size_t cellCount = frame.m_pixels.size();
        for (size_t j = 0; j < count; ++j) {
            const int32_t s = src[j];
            uint8_t v = 0;
            if (s >= 0 && (!checked || size_t(s >> 2) < cellCount))
                v = uint8_t(cells[s >> 2] >> ((s & 3) * 8));
            out[j] = applyGray ? m_gray[v] : v;
        }
    }

    // Every three bytes c0, c1, c2 (a short last triple completed with zeros)
    // become the 16-bit word 1, c0, c1, c2 with five bits each, high byte first.
    static void Pack16(const uint8_t* bytes, size_t count, uint8_t* out)
    {
        size_t o = 0;
        for (size_t i = 0; i < count; i += 3) {
            const unsigned c0 = bytes[i];
            const unsigned c1 = i + 1 < count ? bytes[i + 1] : 0;
            const unsigned c2 = i + 2 < count ? bytes[i + 2] : 0;
            out[o++] = uint8_t((0x80 | (c0 << 2) | (c1 >> 3)) & 0xFF);
            out[o++] = uint8_t(((c1 << 5) | c2) & 0xFF);
        }
    }

    const Settings& m_settings;
    const PortLayout& m_layout;
    const std::array<uint8_t, 256>& m_gray;
    std::vector<int32_t> m_sources;  // per block byte: cell * 4 + channel, or -1
    std::vector<uint8_t> m_scratch;
    int32_t m_maxCell = -1;
};

void FillHeader(uint8_t* h, const LedDataJob& job, int frameCount, int64_t n0, int64_t n12, int64_t sectors,
                int64_t rest)
{
    std::memset(h, 0, kLedHeaderBytes);
    const ControllerParams& p = job.m_params;
    Put16(h + 0, n0);
    h[2] = 1;
    h[3] = 0;
    h[4] = uint8_t(p.m_clockCount1 - 1);
    h[5] = uint8_t(p.m_clockCount2 - 1);
    h[6] = 0;
    h[7] = uint8_t(job.m_grayLevels - 1);
    Put16(h + 8, frameCount);
    h[10] = uint8_t(p.m_scanEnhance);
    h[11] = uint8_t(job.m_fps);
    Put16(h + 12, n12);
    h[14] = uint8_t(p.m_format == FormatTls3001 ? 9 : p.m_format);
    h[15] = uint8_t(p.m_sdSpeed);
    Put16(h + 16, sectors);
    Put16(h + 18, rest);
}

}  // namespace

QString LedPortFileName(const QString& path, int port)
{
    QString base = path;
    const QString suffix = QFileInfo(path).suffix();
    if (!suffix.isEmpty())
        base.chop(suffix.size() + 1);
    return base + QStringLiteral("_0") + QString::number(port + 1) + QStringLiteral(".led");
}

LedDataResult GenerateLedDataFiles(const LedDataJob& job, ProgressSink* progress)
{
    LedDataResult result;
    result.m_status = LedDataStatus::BadParameters;
    if (!job.m_pWiringList || !job.m_pFrames)
        return result;

    Settings s;
    s.cycle = job.m_params.m_cycle;
    s.oneColor = IsOneColor(job.m_baseColors);
    s.vantorBits = s.oneColor && job.m_params.m_format == FormatVantor;
    s.pack16 = job.m_grayLevels == 32 && job.m_params.m_controller == ModelNorvik1 &&
               job.m_params.m_format == FormatLpd6803;
    s.rowsThatPut = RowsThatPut(job.m_rgbOrder, s.oneColor);
    const int frameCount = job.m_pFrames->GetCount();
    if (s.cycle < 1 || job.m_start < 1 || job.m_end < job.m_start || frameCount > kMax16 || job.m_rows < 1 ||
        job.m_cols < 1 || int64_t(job.m_rows) * job.m_cols > kMaxGridCells)
        return result;

    // The records that can be written, by port, in wiring order. Records off the
    // grid, or with a negative port or index, are skipped.
    std::vector<std::vector<const LinePoint*>> ports;
    for (const LinePoint* r : *job.m_pWiringList) {
        if (r->m_port < 0 || r->m_index < 0 || r->m_col < 0 || r->m_row < 0 || r->m_col >= job.m_cols ||
            r->m_row >= job.m_rows)
            continue;
        if (r->m_port > kMaxPort || r->m_index >= kMaxGridCells)
            return result;
        if (size_t(r->m_port) >= ports.size())
            ports.resize(size_t(r->m_port) + 1);
        ports[size_t(r->m_port)].push_back(r);
    }
    if (ports.empty())
        return result;

    std::vector<PortLayout> layouts;
    for (const auto& records : ports) {
        int64_t highest = -1;
        for (const LinePoint* r : records)
            highest = std::max<int64_t>(highest, r->m_index);
        const PortLayout layout = LayoutFor(std::max<int64_t>(highest + 1, 1), s);
        if (layout.blockBytes > kMax16)
            return result;
        layouts.push_back(layout);
    }

    // The range: from frame start up to frame end, or the last frame.
    std::vector<const Frame*> frames;
    FramePos pos = job.m_pFrames->FindIndex(job.m_start - 1);
    for (int i = job.m_start - 1; pos && i <= job.m_end - 1; ++i, pos = FrameList::Next(pos))
        frames.push_back(FrameList::At(pos));
    const int64_t rangeLength = int64_t(job.m_end) - job.m_start + 1;

    const std::array<uint8_t, 256> gray = GrayTable(job.m_grayLevels, job.m_params.m_format);
    std::vector<uint8_t> chunk;
    uint8_t header[kLedHeaderBytes];

    result.m_status = LedDataStatus::WriteFailed;
    for (size_t p = 0; p < ports.size(); ++p) {
        const PortLayout& layout = layouts[p];
        const QString path = LedPortFileName(job.m_path, int(p));
        result.m_failedPath = path;
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return result;
        // A placeholder header first; the final values go in after the last frame.
        FillHeader(header, job, frameCount, 3 * layout.laneLength, layout.laneLength, 0, 0);
        if (file.write(reinterpret_cast<const char*>(header), kLedHeaderBytes) != kLedHeaderBytes)
            return result;

        PortEncoder encoder(job, s, layout, ports[p], gray);
        const size_t block = size_t(layout.paddedBytes);
        const size_t perChunk = block ? std::max<size_t>(1, kChunkBytes / block) : 0;
        chunk.assign(std::min(perChunk, frames.size()) * block, 0);
        size_t used = 0;
        for (size_t k = 0; k < frames.size(); ++k) {
            if (block) {
                encoder.Encode(*frames[k], chunk.data() + used);
                used += block;
                if (used == chunk.size()) {
                    if (file.write(reinterpret_cast<const char*>(chunk.data()), qint64(used)) != qint64(used))
                        return result;
                    used = 0;
                }
            }
            if (progress)
                progress->OnProgress(int((int64_t(k) + 1) * 50 / rangeLength));
        }
        if (used && file.write(reinterpret_cast<const char*>(chunk.data()), qint64(used)) != qint64(used))
            return result;

        const int64_t n = frames.empty() ? 0 : layout.blockBytes;
        FillHeader(header, job, frameCount, n, n, n / kLedSectorBytes, n % kLedSectorBytes);
        if (!file.seek(0) || file.write(reinterpret_cast<const char*>(header), kLedHeaderBytes) != kLedHeaderBytes ||
            !file.commit())
            return result;
        ++result.m_filesWritten;
    }
    result.m_status = LedDataStatus::Written;
    result.m_failedPath.clear();
    return result;
}

LedDataTexts LedDataTexts::Lookup()
{
    LedDataTexts texts;
    texts.m_success =
        LookupText(TextRule::EnglishUnlessChinese, QStringLiteral("Message"), QStringLiteral("OutputFileSuccess"),
                   texts.m_success);
    return texts;
}

bool WritePortFiles(const LedDataJob& job, ProgressSink* progress, const LedDataTexts& texts)
{
    const LedDataResult result = GenerateLedDataFiles(job, progress);
    switch (result.m_status) {
    case LedDataStatus::Written: MessageBox(texts.m_success); break;
    case LedDataStatus::BadParameters: MessageBox(texts.m_paramError); break;
    case LedDataStatus::WriteFailed: MessageBox(QStringLiteral("Save file fail.")); break;
    }
    if (progress)
        progress->OnProgress(0);
    return result.m_status == LedDataStatus::Written;
}
