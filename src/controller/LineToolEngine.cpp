/*
 * Turns mouse drags, tool buttons and file commands into changes of the document's wiring list and
 * of the overlay that shows it. A press and release give a clamped rectangle, which the current
 * tool then acts on; pasting is the exception and happens on the press. Edits that add lamps push
 * an undo step naming their cells, while a delete saves the whole list to a temporary file first.
 * The document owns the list and overlay, so the entry points check for it before the tools
 * dereference the list. Dialogs, focus and repainting go through an optional host.
 */
#include "controller/LineToolEngine.h"

#include "app/CommandIds.h"
#include "app/MemoryCheck.h"
#include "app/PrivateTempDir.h"
#include "app/QuorvelApp.h"
#include "app/SaveFileCommit.h"
#include "document/LineFileFormat.h"
#include "controller/LinePanelTexts.h"
#include "controller/PortPalette.h"
#include "document/WiringColors.h"
#include "controller/WiringOrder.h"
#include "document/QuorvelDoc.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QtEndian>
#include <algorithm>
#include <climits>
#include <unordered_set>

namespace {

// Reads the header and as many records as its count promises (countOffset is where
// the int32 count sits), never more than the file holds. Empty on any failure.
QByteArray ReadPromisedBytes(QFile& f, qint64 countOffset)
{
    // Reading starts at the file's current position, which has to be 0 for the offsets and the
    // size check to hold.
    const QByteArray head = f.read(countOffset + 4);
    if (head.size() != countOffset + 4)
        return {};
    const int32_t count = qFromLittleEndian<int32_t>(head.constData() + countOffset);
    if (count < 0)
        return {};
    // The count is widened before the multiplication, so a huge one cannot overflow. With the
    // count at offset 5, the total is 9 bytes plus the records; bytes after them are ignored.
    const qint64 total = countOffset + 4 + qint64(count) * kLinePointBytes;
    if (f.size() < total || !HaveMemoryFor(total))
        return {};
    QByteArray bytes = head;
    bytes.append(f.read(total - head.size()));
    if (bytes.size() != total)
        return {};
    return bytes;
}

// Takes the 0-based port that records store, not the 1-based number of the port edit.
std::unique_ptr<LinePoint> NewToolRecord(int port, int index, int col, int row)
{
    auto p = std::make_unique<LinePoint>();  // every byte zero
    p->m_port = port;
    p->m_index = index;
    p->m_col = col;
    p->m_row = row;
    return p;
}

// Packs a cell into one number, column in the upper 32 bits and row in the lower: column 2, row 3
// gives 0x200000003. The unsigned casts keep a negative row from spilling into the column half.
long long CellKey(int col, int row)
{
    return static_cast<long long>(uint32_t(col)) << 32 | uint32_t(row);
}

// Indices are counted in 64 bits and cut to INT_MAX here, so a full port repeats the highest index
// instead of wrapping to a negative one.
int ClampIndex(long long v)
{
    return int(std::min<long long>(v, INT_MAX));
}

bool Ctrl(Qt::KeyboardModifiers k) { return k.testFlag(Qt::ControlModifier); }
bool Shift(Qt::KeyboardModifiers k) { return k.testFlag(Qt::ShiftModifier); }
bool Alt(Qt::KeyboardModifiers k) { return k.testFlag(Qt::AltModifier); }

}  // namespace

CLineToolEngine::CLineToolEngine() : m_dragRect(WholeGrid(theApp.m_rows, theApp.m_cols)) {}

// The id is the undo depth at the time of the delete, so a number is used again once the steps
// above it are gone and the newer snapshot takes over the file name.
QString CLineToolEngine::SnapshotPath(int id)
{
    return PrivateTempFilePath(QStringLiteral("Quorve%1.undo").arg(id));
}

// Null without a document. The tools dereference the result unchecked, so a new entry point must
// test it first, as ApplyTool, PasteAt, OnUndo and OnOpen do.
LinePointList* CLineToolEngine::List() const
{
    return m_pDoc ? &m_pDoc->m_wiringList : nullptr;
}

Frame* CLineToolEngine::Overlay() const
{
    return m_pDoc ? m_pDoc->m_pWiringOverlay.get() : nullptr;
}

int CLineToolEngine::Rows() const { return theApp.m_rows; }
int CLineToolEngine::Cols() const { return theApp.m_cols; }

void CLineToolEngine::Repaint()
{
    if (m_host)
        m_host->RepaintView();
}

void CLineToolEngine::Focus()
{
    if (m_host)
        m_host->FocusView();
}

void CLineToolEngine::Report(LineToolProblem problem)
{
    if (m_host)
        m_host->ReportProblem(problem);
}

// m_port is the 1-based number the user sees; records hold m_port - 1. A port of 0 would therefore
// store -1, which is why lamps are made only after this check.
bool CLineToolEngine::PortUsable()
{
    if (m_port >= 1)
        return true;
    Report(LineToolProblem::PortNotSet);
    return false;
}

// The newest step sits at the front. OnUndo takes it from there, and MovePixel relies on meeting
// newer steps before older ones.
void CLineToolEngine::PushUndo(LineUndoEntry entry)
{
    m_undoList.push_front(std::move(entry));
}

// --- wiring mode and mouse -------------------------------------------------------

void CLineToolEngine::SetWiringMode(CQuorvelDoc* doc, BYTE mode)
{
    if (doc != m_pDoc.data()) {
        // Another document: nothing of the old wiring may be used on it.
        m_pDoc = doc;
        // Runs after m_pDoc has changed and drops the undo steps, clipboard and picked cell.
        // Entering again with the same document keeps them.
        OnWiringReplaced();
    }
    m_mode = mode;
    m_port = 1;
    m_dragging = false;
    m_dragCell = m_dragStart = kNoCell;
    m_inWiringMode = true;
    if (m_host)
        m_host->PortOrModeChanged();
}

// Ends only the drag and the port check; the tool, clipboard and undo steps survive until the mode
// is entered again.
void CLineToolEngine::LeaveWiringMode()
{
    m_inWiringMode = false;
    m_dragging = false;
    m_dragCell = m_dragStart = kNoCell;
}

void CLineToolEngine::OnLeftButtonDown(int col, int row, Qt::KeyboardModifiers keys)
{
    if (m_tool == LineTool::Paste) {
        // Ctrl combines with either of the other keys, but Shift wins over Alt when both are held.
        const int flags = (Ctrl(keys) ? PasteMirrorColumns : 0) |
                          (Shift(keys) ? PasteMirrorRows : Alt(keys) ? PasteAltKey : 0);
        // No drag is started here, so the release that follows finds m_dragging false and does
        // nothing.
        PasteAt(col, row, flags);
        return;
    }
    // A press left of the grid starts in column 0.
    m_dragStart = m_dragCell = CellPos{std::max(col, 0), row};
    m_dragging = true;
}

void CLineToolEngine::OnMouseMove(int col, int row)
{
    if (m_dragging && m_tool != LineTool::Paste)
        m_dragCell = CellPos{col, row};
}

void CLineToolEngine::OnLeftButtonUp(int col, int row, Qt::KeyboardModifiers keys)
{
    if (!m_dragging || m_tool == LineTool::Paste)
        return;
    m_dragCell = CellPos{col, row};
    // Just one modifier counts for a drag, Ctrl before Shift before Alt.
    const int modifier = Ctrl(keys) ? ModifierCtrl : Shift(keys) ? ModifierShift : Alt(keys) ? ModifierAlt
                                                                                            : ModifierNone;
    const int dx = m_dragCell.col - m_dragStart.col;
    const int dy = m_dragCell.row - m_dragStart.row;
    // The direction names the corner where the drag began. From column 5, row 2 to column 1, row
    // 6, dx is -4 and dy is 4, so it is DirTopRight and the rectangle runs from 1,2 to 5,6. A
    // plain click counts as DirTopLeft.
    const int direction = dx >= 0 ? (dy >= 0 ? DirTopLeft : DirBottomLeft) : (dy >= 0 ? DirTopRight : DirBottomRight);
    CellRect r{std::min(m_dragStart.col, m_dragCell.col), std::min(m_dragStart.row, m_dragCell.row),
               std::max(m_dragStart.col, m_dragCell.col), std::max(m_dragStart.row, m_dragCell.row)};
    // The drag ends before the rectangle is checked, so a cancelled one leaves no drag behind.
    m_dragging = false;
    m_dragCell = m_dragStart = kNoCell;

    // Clamp into the grid; a rectangle that starts beyond it is cancelled.
    r.left = std::max(r.left, 0);
    r.top = std::max(r.top, 0);
    if (r.left > Cols() - 1 || r.top > Rows() - 1)
        return;
    r.right = std::min(r.right, Cols() - 1);
    r.bottom = std::min(r.bottom, Rows() - 1);
    // Clamping leaves an inverted rectangle when the drag lay wholly above the grid: rows -3 to -1
    // become top 0 and bottom -1.
    if (r.right < r.left || r.bottom < r.top)
        return;
    m_dragRect = r;
    ApplyTool(modifier, direction);
}

// Returns to rectangle wiring and tells the caller whether the click was used up; false means that
// tool was already active. The clipboard stays, so OnPaste can take up the same copy again.
bool CLineToolEngine::OnRightButtonDown()
{
    if (m_tool == LineTool::DefineRect)
        return false;
    ResetToolButtons();
    m_tool = LineTool::DefineRect;
    m_dragging = false;
    m_dragCell = m_dragStart = kNoCell;
    return true;
}

QString CLineToolEngine::DragStatusText() const
{
    // Counts both end cells and keeps the sign of the drag: from 5 to 7 gives 3, from 5 to 3 gives
    // -3, and 0 never appears.
    const auto extent = [](int d) { return d >= 0 ? d + 1 : d - 1; };
    return QStringLiteral("X:%1,Y:%2,W:%3,H:%4")
        .arg(m_dragStart.col)
        .arg(m_dragStart.row)
        .arg(extent(m_dragCell.col - m_dragStart.col))
        .arg(extent(m_dragCell.row - m_dragStart.row));
}

// --- the tools -------------------------------------------------------------------

void CLineToolEngine::ApplyTool(int modifier, int direction)
{
    if (!List())
        return;
    switch (m_tool) {
    case LineTool::RangeCopy: CopyRange(); break;
    case LineTool::Delete: DeleteInRect(); break;
    case LineTool::MovePixel: MovePixel(direction); break;
    case LineTool::InsertPixel: InsertPixel(); break;
    default: break;
    }
    // A successful insert has set DefineRect: the same click then wires its cell.
    if (m_tool != LineTool::DefineRect)
        return;
    // The order is stored even in neon wiring, where no lamps are made from the rectangle.
    m_order = WiringOrderFor(modifier, direction);
    if (m_mode != WiringLed)
        return;
    WireRectangle();
}

void CLineToolEngine::WireRectangle()
{
    LinePointList& list = *List();
    const CellRect rect = ClipToGrid(m_dragRect, Rows(), Cols());
    CellOccupancy taken(list, Rows(), Cols());
    bool anyFree = false;
    for (int y = rect.top; y <= rect.bottom && !anyFree; ++y)
        for (int x = rect.left; x <= rect.right && !anyFree; ++x)
            anyFree = !taken.IsTaken(x, y);
    // The port matters only when a lamp is made (not after an insert, whose click
    // lands here on its own, taken cell).
    if (anyFree && !PortUsable())
        return;
    const int port = m_port - 1;
    long long next = NextIndexOnPort(list, port);
    LineUndoEntry entry;
    entry.v[0] = m_dragRect.left;
    entry.v[1] = m_dragRect.top;
    entry.v[2] = m_dragRect.right;
    entry.v[3] = m_dragRect.bottom;
    Frame* overlay = Overlay();
    // Taken cells are skipped without using up an index. If the next index is 4 and one of four
    // cells is taken, the three new lamps get 4, 5 and 6.
    ForEachCellInOrder(rect, m_order, [&](int col, int row) {
        if (taken.IsTaken(col, row))
            return;
        auto p = NewToolRecord(port, ClampIndex(next++), col, row);
        // Painting has to come before the record is moved into the list, as p is empty afterwards.
        PaintLamp(overlay, *p, WiringLed);
        list.AddTail(std::move(p));
        taken.Mark(col, row);
        entry.added.push_back({col, row});
    });
    PushUndo(std::move(entry));
}

void CLineToolEngine::PasteAt(int col, int row, int flags)
{
    if (!List())
        return;
    PasteClipboardAt(col, row, flags);
}

// Gives one target cell per clipboard lamp, in clipboard order, so both can be walked with the
// same index. Mirroring reflects inside the copied box: with columns 3 to 6, a lamp in column 4
// becomes 6 + 3 - 4 = 5, and pasting at column 10 puts it in 5 + 10 - 3 = 12.
std::vector<CellPos> CLineToolEngine::PasteTargets(int col, int row, int flags) const
{
    std::vector<CellPos> out;
    out.reserve(m_clipboard.size());
    const CellRect& box = m_clipRect;
    for (const LinePoint& p : m_clipboard) {
        int c = (flags & PasteMirrorColumns) ? box.right + box.left - p.m_col : p.m_col;
        int r = (flags & PasteMirrorRows) ? box.bottom + box.top - p.m_row : p.m_row;
        out.push_back({c + col - box.left, r + row - box.top});
    }
    return out;
}

void CLineToolEngine::PasteClipboardAt(int col, int row, int flags)
{
    if (m_clipboard.empty())
        return;
    if (m_clipboard.front().m_port != m_clipboard.back().m_port) {
        Report(LineToolProblem::SeveralPorts);
        return;
    }
    if (!PortUsable())
        return;
    LinePointList& list = *List();
    const int port = m_port - 1;
    long long next = NextIndexOnPort(list, port);
    const int w = m_clipRect.right - m_clipRect.left;
    const int h = m_clipRect.bottom - m_clipRect.top;
    // w and h are one less than the cell counts. On 10 columns a box with w = 2 fits at column 7
    // but not at 8; a paste that does not fit is dropped without a message. The sums are 64-bit so
    // they cannot overflow.
    if (col < 0 || row < 0 || static_cast<long long>(col) + w > Cols() - 1 || static_cast<long long>(row) + h > Rows() - 1)
        return;
    const CellRect target{col, row, col + w, row + h};
    // Every lamp already in the target counts: a painted overlay cell or a record.
    Frame* overlay = Overlay();
    // The whole target box must be free, including cells that no copied lamp would land on. The
    // check finishes before the first record is added, so a refused paste changes nothing.
    CellOccupancy taken(list, Rows(), Cols());
    for (int y = target.top; y <= target.bottom; ++y)
        for (int x = target.left; x <= target.right; ++x)
            if (taken.IsTaken(x, y) || (overlay && overlay->Contains(x, y) && overlay->At(x, y) != 0)) {
                Report(LineToolProblem::PasteOccupied);
                return;
            }

    LineUndoEntry entry;
    entry.v[0] = target.left;
    entry.v[1] = target.top;
    entry.v[2] = target.right;
    entry.v[3] = target.bottom;
    const std::vector<CellPos> cells = PasteTargets(col, row, flags);
    for (size_t i = 0; i < m_clipboard.size(); ++i) {
        // Only port, cell and index are replaced. The new indices follow each other in clipboard
        // order, so gaps between the copied indices are not carried over.
        auto p = std::make_unique<LinePoint>(m_clipboard[i]);  // all 48 bytes
        p->m_port = port;
        p->m_col = cells[i].col;
        p->m_row = cells[i].row;
        p->m_index = ClampIndex(next++);
        PaintLamp(overlay, *p, WiringLed);
        entry.added.push_back(cells[i]);
        list.AddTail(std::move(p));
    }
    PushUndo(std::move(entry));
}

// Works in two clicks: the first remembers a lamp, the second, on another lamp of the same port,
// copies the index range between them and switches to pasting.
void CLineToolEngine::CopyRange()
{
    // Emptied before any check, so a click that copies nothing also discards the earlier copy.
    m_clipboard.clear();
    m_clipRect = CellRect{};
    if (!m_dragRect.IsSingleCell())
        return;
    const LinePointList& list = *List();
    const auto clickedPos = FindLampAt(list, m_dragRect.left, m_dragRect.top);
    if (!clickedPos)
        return;
    const LinePoint* clicked = LinePointList::At(clickedPos);
    // A remembered cell whose lamp is gone counts as no pick, and the clicked lamp becomes the new
    // start.
    const auto pickedPos = m_pickCol >= 0 ? FindLampAt(list, m_pickCol, m_pickRow) : nullptr;
    if (!pickedPos) {
        m_pickCol = m_dragRect.left;
        m_pickRow = m_dragRect.top;
        return;
    }
    const LinePoint* picked = LinePointList::At(pickedPos);
    const int a = picked->m_index;
    const int b = clicked->m_index;
    const int q = clicked->m_port;
    // The first pick is kept here, so the user can simply click another end lamp.
    if (picked->m_port != q || a == b)
        return;

    const int low = std::min(a, b);
    const int high = std::max(a, b);
    // Starts inverted so that the first lamp taken sets all four edges.
    CellRect box{Cols() - 1, Rows() - 1, 0, 0};
    const auto take = [&](const LinePoint* p) {
        // Lamps off the grid are never pasted anywhere.
        if (p->m_port != q || p->m_index < low || p->m_index > high || p->m_col < 0 || p->m_row < 0 ||
            p->m_col >= Cols() || p->m_row >= Rows())
            return;
        m_clipboard.push_back(*p);
        box.left = std::min(box.left, p->m_col);
        box.top = std::min(box.top, p->m_row);
        box.right = std::max(box.right, p->m_col);
        box.bottom = std::max(box.bottom, p->m_row);
    };
    // The click order decides the walk. Picking index 7 and then 3 takes indices 3 to 7 from the
    // tail; in a list sorted by index the clipboard starts with 7, and pasting numbers that lamp
    // first.
    if (a < b) {
        for (auto pos = list.GetHeadPosition(); pos; pos = LinePointList::Next(pos))
            take(LinePointList::At(pos));
    } else {
        for (auto pos = list.GetTailPosition(); pos; pos = LinePointList::Prev(pos))
            take(LinePointList::At(pos));
    }
    if (m_clipboard.empty()) {
        Report(LineToolProblem::ClipboardEmpty);
        return;
    }
    m_clipRect = box;
    m_dragRect = box;
    if (m_host)
        m_host->StartPastePreview();
    m_tool = LineTool::Paste;
    Focus();
    ResetToolButtons();
}

void CLineToolEngine::DeleteInRect()
{
    const CellRect r = m_dragRect;
    if (!m_host || !m_host->ConfirmDelete(r))
        return;
    ForgetRecords();

    LinePointList& list = *List();
    // Taken before the push, so it equals the number of steps below this one: with two steps
    // waiting the snapshot gets id 2. Pending deletes therefore never share an id.
    const int id = int(m_undoList.size());
    LineUndoEntry entry;
    // The id goes where a rectangle step keeps its left edge, and the other three places hold -1.
    entry.v[0] = id;
    entry.v[1] = entry.v[2] = entry.v[3] = -1;
    PushUndo(std::move(entry));
    // A snapshot that cannot be written is skipped: the delete goes on.
    const QString path = SnapshotPath(id);
    if (!path.isEmpty()) {
        QSaveFile f(path);
        // The list is serialized before any lamp is removed. Undo brings all of it back, including
        // the indices that RenumberPorts changes below.
        const QByteArray bytes = SerializeSnapshot(list);
        if (f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size())
            CommitSaveFile(f);
        else
            f.cancelWriting();
    }

    Frame* overlay = Overlay();
    for (auto pos = list.GetHeadPosition(); pos;) {
        // The next position is fetched first because removing the lamp ends the use of pos.
        const auto next = LinePointList::Next(pos);
        const LinePoint* p = LinePointList::At(pos);
        if (r.Contains(p->m_col, p->m_row)) {
            ClearOverlayCell(overlay, p->m_col, p->m_row);
            list.RemoveAt(pos);
        }
        pos = next;
    }
    if (m_mode == WiringLed)
        RenumberPorts(list);
    Focus();
}

// Moves the lamp at the corner where the drag began to the opposite corner, keeping its port and
// index. Nothing happens when the target is occupied or the source is empty, which also covers a
// plain click, where both are the same cell.
void CLineToolEngine::MovePixel(int direction)
{
    const CellRect& r = m_dragRect;
    CellPos source, target;
    switch (direction) {
    case DirTopRight: source = {r.right, r.top}; target = {r.left, r.bottom}; break;
    case DirBottomRight: source = {r.right, r.bottom}; target = {r.left, r.top}; break;
    case DirBottomLeft: source = {r.left, r.bottom}; target = {r.right, r.top}; break;
    default: source = {r.left, r.top}; target = {r.right, r.bottom}; break;
    }
    LinePointList& list = *List();
    if (FindLampAt(list, target.col, target.row))
        return;
    const auto pos = FindLampAt(list, source.col, source.row);
    if (!pos)
        return;
    Frame* overlay = Overlay();
    if (overlay && overlay->Contains(source.col, source.row) && overlay->Contains(target.col, target.row)) {
        overlay->At(target.col, target.row) = overlay->At(source.col, source.row);
        overlay->At(source.col, source.row) = 0;
    }
    LinePoint* p = LinePointList::At(pos);
    p->m_col = target.col;
    p->m_row = target.row;
    // The lamp keeps its identity for the undo of the operation that added it. Entries
    // older than the newest delete name the wiring its snapshot brings back, where the
    // lamp still stands on its old cell: they stay as they are.
    for (LineUndoEntry& e : m_undoList) {
        if (e.IsSnapshot())
            break;
        // Undo steps find their lamps by cell, so the recorded cell has to follow the move or
        // UndoRectangle would miss the lamp.
        for (CellPos& c : e.added)
            if (c == source)
                c = target;
    }
}

// A click on a lamp picks it; a later click on a free cell puts a new lamp right behind it on the
// same port.
void CLineToolEngine::InsertPixel()
{
    if (!m_dragRect.IsSingleCell())
        return;
    LinePointList& list = *List();
    const int col = m_dragRect.left;
    const int row = m_dragRect.top;
    if (FindLampAt(list, col, row)) {
        m_pickCol = col;
        m_pickRow = row;
        return;
    }
    if (m_pickCol < 0)
        return;
    const auto pickedPos = FindLampAt(list, m_pickCol, m_pickRow);
    if (!pickedPos)
        return;
    const LinePoint* picked = LinePointList::At(pickedPos);
    const int port = picked->m_port;
    const int index = picked->m_index;
    // Makes room before the new record joins the list, otherwise that record would be shifted too.
    // After index 4, the old 5 and 6 become 6 and 7, and the new lamp gets 5.
    for (LinePoint* p : list)
        if (p->m_port == port && p->m_index > index)
            p->m_index = ClampIndex(static_cast<long long>(p->m_index) + 1);
    auto p = NewToolRecord(port, ClampIndex(static_cast<long long>(index) + 1), col, row);
    if (Frame* overlay = Overlay(); overlay && overlay->Contains(col, row))
        overlay->At(col, row) = PortColor(port);
    // Placed next to the picked lamp so that list order keeps following index order, which
    // CopyRange uses when it walks the list.
    list.InsertAfter(pickedPos, std::move(p));
    ResetToolButtons();
    m_tool = LineTool::DefineRect;
}

// Clears the picked cell and the checked button but leaves m_tool alone, so callers may set the
// tool before or after. m_checkedCommand has to be set after this call.
void CLineToolEngine::ResetToolButtons()
{
    m_pickCol = m_pickRow = -1;
    m_checkedCommand = 0;
    if (m_host)
        m_host->ToolButtonsChanged();
    Repaint();
}

// Needed whenever lamps are removed or the wiring is replaced: the clipboard and the picked cell
// may describe lamps that are gone. Paste mode ends too, as its clipboard is now empty.
void CLineToolEngine::ForgetRecords()
{
    m_clipboard.clear();
    m_clipRect = CellRect{};
    m_pickCol = m_pickRow = -1;
    if (m_tool == LineTool::Paste) {
        // Nothing is left to paste.
        m_tool = LineTool::DefineRect;
        m_checkedCommand = 0;
        if (m_host)
            m_host->ToolButtonsChanged();
    }
}

// Leaves the undo steps and clipboard to the caller, since UndoSnapshot must keep the older steps
// while ResetWiring drops them.
void CLineToolEngine::RemoveAllRecords()
{
    ClearOverlay(Overlay());
    if (LinePointList* list = List())
        list->DeleteAll();
}

// --- buttons -----------------------------------------------------------------------

bool CLineToolEngine::OnToolCommand(int commandId)
{
    switch (commandId) {
    case CmdWiringMovePixel:
    case CmdWiringInsertPixel:
    case CmdWiringRangeCopy:
        ResetToolButtons();
        m_checkedCommand = commandId;
        m_tool = commandId == CmdWiringMovePixel    ? LineTool::MovePixel
                 : commandId == CmdWiringInsertPixel ? LineTool::InsertPixel
                                                     : LineTool::RangeCopy;
        if (m_host)
            m_host->ToolButtonsChanged();
        Focus();
        return true;
    case CmdWiringSpareTool:
    case CmdWiringHiddenTool1:
    case CmdWiringHiddenTool2:
    case CmdWiringHiddenTool3:
    case CmdWiringHiddenTool4:
        ResetToolButtons();
        m_checkedCommand = commandId;
        if (m_host)
            m_host->ToolButtonsChanged();
        // These commands only show their button as checked; the active tool does not change.
        return true;
    case CmdWiringResetTools:
        ResetToolButtons();
        return true;
    default:
        return false;
    }
}

// Deletes nothing yet: the next rectangle dragged is the one DeleteInRect asks about.
void CLineToolEngine::OnDelete()
{
    m_tool = LineTool::Delete;
    ResetToolButtons();
    Focus();
}

void CLineToolEngine::OnCopy()
{
    if (m_mode == WiringNeon) {
        Report(LineToolProblem::NeonCopy);
        return;
    }
    m_tool = LineTool::RangeCopy;
    if (m_host)
        m_host->ShowStatus(LinePanelText::CopyHint());
    Focus();
    ResetToolButtons();
}

void CLineToolEngine::OnPaste()
{
    if (m_clipboard.empty()) {
        Report(LineToolProblem::ClipboardEmpty);
        return;
    }
    if (m_host)
        m_host->StartPastePreview();
    m_tool = LineTool::Paste;
    if (m_host)
        m_host->ShowStatus(LinePanelText::PasteHint());
    Focus();
    ResetToolButtons();
}

void CLineToolEngine::OnReset()
{
    const LinePointList* list = List();
    if (!list)
        return;
    // Reset cannot be undone: a wiring that is there is removed only on Yes.
    if (!list->IsEmpty() && (!m_host || !m_host->ConfirmReset()))
        return;
    ResetWiring();
}

void CLineToolEngine::ResetWiring()
{
    RemoveAllRecords();
    m_dragRect = WholeGrid(Rows(), Cols());
    Repaint();
    m_undoList.clear();
    ForgetRecords();
    Focus();
}

void CLineToolEngine::OnUndo()
{
    if (!List() || m_undoList.empty()) {
        Report(LineToolProblem::NothingToUndo);
        return;
    }
    const LineUndoEntry entry = std::move(m_undoList.front());
    // The step is used up before it is carried out, so one whose snapshot cannot be read is not
    // tried again.
    m_undoList.pop_front();
    if (entry.IsSnapshot())
        UndoSnapshot(entry);
    else
        UndoRectangle(entry);
    Repaint();
    Focus();
}

void CLineToolEngine::UndoRectangle(const LineUndoEntry& entry)
{
    // Only the lamps this operation added, wherever a move has taken them since.
    std::unordered_set<long long> cells;
    for (const CellPos& c : entry.added)
        cells.insert(CellKey(c.col, c.row));
    if (cells.empty())
        return;
    LinePointList& list = *List();
    Frame* overlay = Overlay();
    bool removed = false;
    for (auto pos = list.GetHeadPosition(); pos && !cells.empty();) {
        const auto next = LinePointList::Next(pos);
        const LinePoint* p = LinePointList::At(pos);
        // erase succeeds once per cell, so a step removes at most one lamp from each cell it
        // names, and the walk stops when no cell is left.
        if (cells.erase(CellKey(p->m_col, p->m_row))) {
            ClearOverlayCell(overlay, p->m_col, p->m_row);
            list.RemoveAt(pos);
            removed = true;
        }
        pos = next;
    }
    if (removed)
        ForgetRecords();
}

void CLineToolEngine::UndoSnapshot(const LineUndoEntry& entry)
{
    // The snapshot is read and checked before the wiring changes; a snapshot that
    // cannot be read leaves the wiring as it is.
    QFile f(SnapshotPath(entry.SnapshotId()));
    if (f.fileName().isEmpty() || !f.open(QIODevice::ReadOnly))
        return;
    const ParsedSnapshot snap = ParseSnapshot(ReadPromisedBytes(f, 0));
    if (!snap.ok())
        return;
    RemoveAllRecords();
    ForgetRecords();
    LinePointList& list = *List();
    Frame* overlay = Overlay();
    // Records are appended in stored order, so the list order from before the delete returns along
    // with the cells and indices.
    for (const LinePoint& p : snap.records) {
        PaintLamp(overlay, p, m_mode);
        list.AddTail(std::make_unique<LinePoint>(p));
    }
}

void CLineToolEngine::OnSave()
{
    const LinePointList* list = List();
    if (!list || list->IsEmpty()) {
        Report(LineToolProblem::NoLineData);
        return;
    }
    QString path = m_host ? m_host->LineFileToSave() : QString();
    if (path.isEmpty())
        return;
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".line");
    // The grid size and mode go in front of the records; OnOpen refuses the file when they differ
    // from the current ones.
    const QByteArray bytes = SerializeLineFile(LineFileHeader{Rows(), Cols(), m_mode}, *list);
    QSaveFile f(path);
    // The first failing step skips the rest, and cancelling discards what was written aside.
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !CommitSaveFile(f)) {
        f.cancelWriting();
        Report(LineToolProblem::SaveFailed);
    }
}

void CLineToolEngine::OnOpen()
{
    if (!List()) {
        Report(LineToolProblem::NoWiringList);
        return;
    }
    const QString path = m_host ? m_host->LineFileToOpen() : QString();
    if (path.isEmpty())
        return;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        Report(LineToolProblem::OpenFailed);
        return;
    }
    LineFileHeader header;
    // peek leaves the read position at 0, where ReadPromisedBytes has to start.
    if (!ParseLineFileHeader(f.peek(kLineFileHeaderBytes), header)) {
        Report(LineToolProblem::OpenFailed);
        return;
    }
    if (header.rows != Rows() || header.cols != Cols() || header.mode != m_mode) {
        Report(LineToolProblem::FileMismatch);
        return;
    }
    // The count follows five header bytes. The whole file is parsed before the question below, so
    // an unreadable one never costs the user the present wiring.
    const ParsedLineFile file = ParseLineFile(ReadPromisedBytes(f, 5));
    if (!file.ok()) {
        Report(LineToolProblem::OpenFailed);
        return;
    }

    LinePointList& list = *List();
    if (!list.IsEmpty()) {
        if (!m_host || !m_host->ConfirmReplaceWiring())
            return;
        // The file's wiring replaces everything; the undo steps refer to the old one.
        ResetWiring();
    }
    // Into an empty wiring the undo steps stay: a delete of everything can still be undone.
    Frame* overlay = Overlay();
    for (const LinePoint& p : file.records) {
        PaintLamp(overlay, p, header.mode);
        list.AddTail(std::make_unique<LinePoint>(p));
    }
    Repaint();
    Focus();
}

// --- port edit and palette ---------------------------------------------------------

int CLineToolEngine::StepPort(int delta)
{
    // A negative delta raises the port and anything else lowers it, one step whatever its size:
    // from 4, -1 gives 5 and 1 gives 3. Lowering stops at 1, and raising from 0 gives 1.
    if (delta < 0) {
        if (m_port < INT_MAX)
            ++m_port;
    } else if (m_port >= 2) {
        --m_port;
    }
    if (m_host)
        m_host->PortOrModeChanged();
    return m_port;
}

// False means the port edit still holds an unusable number. Outside wiring mode the port is not
// checked.
bool CLineToolEngine::CheckPortOnLeave()
{
    if (!m_inWiringMode || m_port >= 1)
        return true;
    Report(LineToolProblem::PortNotSet);
    return false;
}

void CLineToolEngine::OnPaletteClick(const QRect& palette, const QPoint& pt)
{
    if (m_mode == WiringLed) {
        // A result of 0 means that no port was hit, and the current port stays.
        if (const int port = PalettePortAt(palette, pt)) {
            m_port = port;
            if (m_host)
                m_host->PortOrModeChanged();
        }
    }
    Focus();
}

// --- wiring model ------------------------------------------------------------------

void CLineToolEngine::OnWiringReplaced()
{
    // The steps name cells and snapshots of the wiring that was replaced, so undoing them would
    // damage the new one. The rectangle is reset because the grid may have another size.
    m_undoList.clear();
    ForgetRecords();
    m_dragRect = WholeGrid(Rows(), Cols());
}

bool CLineToolEngine::IsCellFree(int row, int col) const
{
    const LinePointList* list = List();
    // Row comes before column here, unlike in the mouse methods. The :: is needed because the
    // member hides the free function of the same name. Without a document every cell counts as
    // free.
    return !list || ::IsCellFree(*list, row, col);
}

// Unlike RemoveAllRecords this leaves the overlay as it is; the undo steps stay as well.
void CLineToolEngine::ClearWiringList()
{
    if (LinePointList* list = List()) {
        list->DeleteAll();
        ForgetRecords();
    }
}
