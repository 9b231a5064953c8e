#include "controller/LedDataWriter.h"

#include "app/GridLimits.h"
#include "app/LanguageText.h"
#include "app/PanelLinks.h"
#include "app/QuorvelApp.h"
#include "controller/LedBlockEncoder.h"
#include "app/Prompt.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// Ports beyond this cannot come from a real wiring.
constexpr int kMaxControllerPort = 65535;
// The header keeps sizes and counts in 16 bits.
constexpr int64_t kMax16 = 65535;
// The buffers of the port files written at the same time hold about this much.
constexpr size_t kChunkBytes = size_t(2) << 20;
// At most this many port files are open at the same time.
constexpr size_t kBatchPorts = 32;

void Put16(uint8_t* p, int64_t v)
{
    p[0] = uint8_t(v & 0xFF);
    p[1] = uint8_t((v >> 8) & 0xFF);
}

// One port file being written: the file aside, its encoder and its write buffer.
struct PortOutput
{
    QString path;  // where the file goes once every port was written
    std::unique_ptr<QTemporaryFile> file;
    std::unique_ptr<LedBlockEncoder> encoder;
    std::vector<uint8_t> chunk;
    size_t block = 0;  // bytes of one padded frame block
    size_t used = 0;

    bool Flush()
    {
        if (!used)
            return true;
        const bool ok = file->write(reinterpret_cast<const char*>(chunk.data()), qint64(used)) == qint64(used);
        used = 0;
        return ok;
    }
};

// A place for a port file: a new file beside the one it replaces, refused (as a
// direct write would be) when the name is taken by something that cannot be
// replaced.
std::unique_ptr<QTemporaryFile> OpenAside(const QString& path)
{
    const QFileInfo target(path);
    if (target.exists() && (!target.isFile() || !target.isWritable()))
        return nullptr;
    auto file = std::make_unique<QTemporaryFile>(path + QStringLiteral(".XXXXXX"));
    if (!file->open())
        return nullptr;
    // The permissions of the file it replaces, or those of a new file.
    file->setPermissions(target.exists() ? target.permissions()
                                         : QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                               QFileDevice::ReadGroup | QFileDevice::ReadOther);
    return file;
}

// The records that can be written, by port in wiring order, and each port's block
// layout; not ok when the job cannot be written.
struct PortPlan
{
    bool ok = false;
    std::vector<std::vector<const LinePoint*>> ports;
    std::vector<LedBlockLayout> layouts;
};

PortPlan PlanPorts(const LedDataJob& job, const LedBlockSettings& s)
{
    PortPlan plan;
    if (!job.m_pWiringList || !job.m_pFrames)
        return plan;
    const int frameCount = job.m_pFrames->GetCount();
    if (s.cycle < 1 || job.m_start < 1 || job.m_end < job.m_start || job.m_start > frameCount ||
        frameCount > kMax16 || job.m_rows < 1 || job.m_cols < 1 ||
        int64_t(job.m_rows) * job.m_cols > kMaxGridCells)
        return plan;

    for (const LinePoint* r : *job.m_pWiringList) {
        if (!IsControllerLamp(*r, job.m_rows, job.m_cols))
            continue;
        if (IsImpossibleLamp(*r))
            return plan;
        if (size_t(r->m_port) >= plan.ports.size())
            plan.ports.resize(size_t(r->m_port) + 1);
        plan.ports[size_t(r->m_port)].push_back(r);
    }
    if (plan.ports.empty())
        return plan;

    for (const auto& records : plan.ports) {
        int64_t highest = -1;
        for (const LinePoint* r : records)
            highest = std::max<int64_t>(highest, r->m_index);
        const LedBlockLayout layout = LedBlockLayout::For(std::max<int64_t>(highest + 1, 1), s);
        if (layout.blockBytes > kMax16)
            return plan;
        plan.layouts.push_back(layout);
    }
    plan.ok = true;
    return plan;
}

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

bool IsControllerLamp(const LinePoint& r, int rows, int cols)
{
    return r.m_port >= 0 && r.m_index >= 0 && r.m_col >= 0 && r.m_row >= 0 && r.m_col < cols && r.m_row < rows;
}

bool IsImpossibleLamp(const LinePoint& r)
{
    return r.m_port > kMaxControllerPort || r.m_index >= kMaxGridCells;
}

QString LedPortFileName(const QString& path, int port)
{
    QString base = path;
    const QString suffix = QFileInfo(path).suffix();
    if (!suffix.isEmpty())
        base.chop(suffix.size() + 1);
    return base + QStringLiteral("_0") + QString::number(port + 1) + QStringLiteral(".led");
}

bool LedDataJobIsValid(const LedDataJob& job)
{
    return PlanPorts(job, LedBlockSettings::For(job)).ok;
}

LedDataResult GenerateLedDataFiles(const LedDataJob& job, ProgressSink* progress)
{
    LedDataResult result;
    result.m_status = LedDataStatus::BadParameters;
    const LedBlockSettings s = LedBlockSettings::For(job);
    const PortPlan plan = PlanPorts(job, s);
    if (!plan.ok)
        return result;
    const auto& ports = plan.ports;
    const auto& layouts = plan.layouts;
    const int frameCount = job.m_pFrames->GetCount();

    // The range: from frame start up to frame end, or the last frame.
    std::vector<const Frame*> frames;
    FramePos pos = job.m_pFrames->FindIndex(job.m_start - 1);
    for (int i = job.m_start - 1; pos && i <= job.m_end - 1; ++i, pos = FrameList::Next(pos))
        frames.push_back(FrameList::At(pos));
    const int64_t rangeLength = int64_t(job.m_end) - job.m_start + 1;

    const std::array<uint8_t, 256> gray = LedGrayTable(job.m_grayLevels, job.m_params.m_format);
    uint8_t header[kLedHeaderBytes];
    result.m_status = LedDataStatus::WriteFailed;

    // Ports are written a batch at a time, frame by frame across the batch, so
    // that each frame is read from memory in one sweep; every file keeps its own
    // buffer and is written in large chunks. Every file is written aside and put in
    // place only when all of them were written, so a failure to write keeps the old
    // set; only a rename refused midway (the folder changed under us) mixes them.
    std::vector<PortOutput> written;
    written.reserve(ports.size());
    for (size_t first = 0; first < ports.size(); first += kBatchPorts) {
        const size_t count = std::min(kBatchPorts, ports.size() - first);
        std::vector<PortOutput> outputs(count);
        for (size_t i = 0; i < count; ++i) {
            const size_t p = first + i;
            PortOutput& out = outputs[i];
            const LedBlockLayout& layout = layouts[p];
            out.path = LedPortFileName(job.m_path, int(p));
            out.file = OpenAside(out.path);
            result.m_failedPath = out.path;
            if (!out.file)
                return result;
            // A placeholder header first; the final values go in after the last frame.
            FillHeader(header, job, frameCount, 3 * layout.laneLength, layout.laneLength, 0, 0);
            if (out.file->write(reinterpret_cast<const char*>(header), kLedHeaderBytes) != kLedHeaderBytes)
                return result;
            out.encoder = std::make_unique<LedBlockEncoder>(job, s, layout, ports[p], gray);
            out.block = size_t(layout.paddedBytes);
            const size_t perChunk = out.block ? std::max<size_t>(1, kChunkBytes / count / out.block) : 0;
            out.chunk.assign(std::min(perChunk, frames.size()) * out.block, 0);
        }

        for (size_t k = 0; k < frames.size(); ++k) {
            for (PortOutput& out : outputs) {
                if (!out.block)
                    continue;
                if (k + 1 < frames.size())
                    out.encoder->Prefetch(*frames[k + 1]);
                out.encoder->Encode(*frames[k], out.chunk.data() + out.used);
                out.used += out.block;
                if (out.used == out.chunk.size()) {
                    if (!out.Flush()) {
                        result.m_failedPath = out.path;
                        return result;
                    }
                }
            }
            if (progress)
                progress->OnProgress(int((int64_t(k) + 1) * 50 / rangeLength));
        }

        for (size_t i = 0; i < count; ++i) {
            PortOutput& out = outputs[i];
            const LedBlockLayout& layout = layouts[first + i];
            result.m_failedPath = out.path;
            const int64_t n = frames.empty() ? 0 : layout.blockBytes;
            FillHeader(header, job, frameCount, n, n, n / kLedSectorBytes, n % kLedSectorBytes);
            if (!out.Flush() || !out.file->seek(0) ||
                out.file->write(reinterpret_cast<const char*>(header), kLedHeaderBytes) != kLedHeaderBytes ||
                !out.file->flush())
                return result;
            out.file->close();
            out.encoder.reset();
            out.chunk = {};
            written.push_back(std::move(out));
        }
    }
    for (PortOutput& out : written) {
        result.m_failedPath = out.path;
        if (std::rename(QFile::encodeName(out.file->fileName()).constData(),
                        QFile::encodeName(out.path).constData()) != 0)
            return result;
        // The file is in place under its own name: nothing is left to remove.
        out.file->setAutoRemove(false);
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
        progress->OnProgressEnd();
    return result.m_status == LedDataStatus::Written;
}
