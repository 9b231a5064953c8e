/*
 * Checks an LED wiring in rounds and mends it with the user's answers. A round renumbers the lamps
 * behind each port start, asks about cells with two lamps, then compares the number of starts with
 * the highest port numbers and offers to close gaps. The list and the overlay are edited in place,
 * and the outcome gathers the changes of all rounds. A round that found something ends by asking
 * whether to run another, because a deletion can open a new gap in the numbers.
 */
#include "document/WiringChecker.h"

#include "app/Prompt.h"
#include "app/SafeFormat.h"
#include "document/WiringModel.h"

#include <algorithm>
#include <set>

namespace {

struct Grid
{
    int rows;
    int cols;
    bool Holds(const LinePoint& p) const { return p.m_col >= 0 && p.m_row >= 0 && p.m_col < cols && p.m_row < rows; }
};

struct PortTally
{
    // With -1 an empty wiring balances: 0 starts against -1 + 1 ports.
    int highestPort = -1;
    int highestStartPort = -1;
    int starts = 0;
    bool renumbered = false;
};

PromptAnswer Ask(const QString& text, PromptButtons buttons)
{
    return MessageBox(text, QString(), buttons, PromptIcon::Question);
}

// Each port start's later lamps of the same port get the indices 1, 2, 3, ...
PortTally RenumberAfterStarts(LinePointList& list, const Grid& grid, WiringCheckOutcome& outcome)
{
    PortTally tally;
    for (auto pos = list.GetHeadPosition(); pos; pos = LinePointList::Next(pos)) {
        const LinePoint& p = *LinePointList::At(pos);
        if (!grid.Holds(p))
            continue;
        // Counted before the start test, so a port whose lamps all lack index 0 still raises this
        // maximum and shows up as a gap.
        tally.highestPort = std::max(tally.highestPort, p.m_port);
        if (p.m_index != 0)
            continue;
        ++tally.starts;
        tally.highestStartPort = std::max(tally.highestStartPort, p.m_port);
        // Later lamps of the port get at least 1, so a second index 0 further down is no longer a
        // start when the outer loop gets there. Indices 5, 0, 0, 7 on one port become 5, 0, 1, 2;
        // a lamp ahead of the start keeps its index.
        int expected = 1;
        for (auto q = LinePointList::Next(pos); q; q = LinePointList::Next(q)) {
            LinePoint& r = *LinePointList::At(q);
            if (!grid.Holds(r) || r.m_port != p.m_port)
                continue;
            if (r.m_index != expected) {
                r.m_index = expected;
                tally.renumbered = true;
                outcome.changed = true;
            }
            ++expected;
        }
    }
    return tally;
}

// After a lamp left a cell, the cell shows the lamp still on it, or none.
void RepaintCell(const LinePointList& list, Frame* overlay, int col, int row)
{
    // The departed record must already be out of the list, or the search could find it again.
    if (const LinePoint* rest = LinePointList::At(FindLampAt(list, col, row)))
        PaintLamp(overlay, *rest, WiringLed);
    else
        ClearOverlayCell(overlay, col, row);
}

// For every two lamps on one cell the user deletes the earlier (Yes), the later (No)
// or neither (Cancel). True when a cell carried two lamps.
bool ResolveDoubleWiring(LinePointList& list, Frame* overlay, const Grid& grid, WiringCheckOutcome& outcome)
{
    static const QString question = QStringLiteral(
        "端口%d第%d像素与端口%d第%d像素冲突,是否删除前一个?\n是,删除端口%d第%d像素\n否,删除端口%d第%d像素\n取消,不管,手动处理");
    bool found = false;
    for (auto a = list.GetHeadPosition(); a;) {
        const LinePoint& first = *LinePointList::At(a);
        auto nextA = LinePointList::Next(a);
        if (!grid.Holds(first)) {
            a = nextA;
            continue;
        }
        bool firstDeleted = false;
        for (auto b = LinePointList::Next(a); b;) {
            const LinePoint& second = *LinePointList::At(b);
            auto nextB = LinePointList::Next(b);
            if (!grid.Holds(second) || second.m_col != first.m_col || second.m_row != first.m_row) {
                b = nextB;
                continue;
            }
            found = true;
            // Ports and indices are stored from 0 and shown from 1; the wider type keeps INT_MAX +
            // 1 from overflowing.
            const long long p1 = first.m_port + 1LL, i1 = first.m_index + 1LL;
            const long long p2 = second.m_port + 1LL, i2 = second.m_index + 1LL;
            const PromptAnswer answer =
                Ask(FormatBuiltin(question, {p1, i1, p2, i2, p1, i1, p2, i2}), PromptButtons::YesNoCancel);
            const int col = first.m_col, row = first.m_row;
            if (answer == PromptAnswer::Yes) {
                // Read again because an earlier No may have removed the record that followed a.
                // With A, B, C on one cell, No for A-B and then Yes for A-C leaves C as the next
                // record.
                nextA = LinePointList::Next(a);
                list.RemoveAt(a);
                RepaintCell(list, overlay, col, row);
                outcome.removed = true;
                firstDeleted = true;
                break;
            }
            if (answer == PromptAnswer::No) {
                list.RemoveAt(b);
                RepaintCell(list, overlay, col, row);
                outcome.removed = true;
            }
            b = nextB;
        }
        a = firstDeleted ? nextA : LinePointList::Next(a);
    }
    return found;
}

// The ports in use get the numbers 0, 1, 2, ... in their order; each one's first lamp
// in list order becomes its start and the later lamps follow from index 1.
void RepairPortNumbers(LinePointList& list, Frame* overlay, const Grid& grid, WiringCheckOutcome& outcome)
{
    std::set<int> ports;
    for (const LinePoint* p : list)
        if (grid.Holds(*p) && p->m_port >= 0)
            ports.insert(p->m_port);
    // The set is ascending, so n never exceeds oldPort and a renamed lamp cannot be mistaken for
    // one of a port still to come. Ports 0, 2, 5 become 0, 1, 2.
    int n = 0;
    for (const int oldPort : ports) {
        auto first = list.GetHeadPosition();
        while (first && !(grid.Holds(*LinePointList::At(first)) && LinePointList::At(first)->m_port == oldPort))
            first = LinePointList::Next(first);
        // first is not null here: oldPort was taken from an on-grid record, and earlier passes
        // only wrote numbers below it.
        LinePoint& start = *LinePointList::At(first);
        if (start.m_port != n || start.m_index != 0) {
            start.m_port = n;
            start.m_index = 0;
            PaintLamp(overlay, start, WiringLed);
            int index = 1;
            for (auto q = LinePointList::Next(first); q; q = LinePointList::Next(q)) {
                LinePoint& r = *LinePointList::At(q);
                if (!grid.Holds(r) || r.m_port != oldPort)
                    continue;
                r.m_port = n;
                r.m_index = index++;
                PaintLamp(overlay, r, WiringLed);
            }
            outcome.changed = true;
        }
        ++n;
    }
}

}  // namespace

WiringCheckOutcome CheckLedWiring(LinePointList& list, Frame* overlay, int rows, int cols)
{
    const Grid grid{rows, cols};
    WiringCheckOutcome outcome;
    for (;;) {
        const PortTally tally = RenumberAfterStarts(list, grid, outcome);
        // Runs after the renumbering so that the question quotes the new indices.
        const bool doublyWired = ResolveDoubleWiring(list, overlay, grid, outcome);

        QString report;
        if (tally.renumbered)
            report += QStringLiteral("像素号不连续\n");
        if (doublyWired)
            report += QStringLiteral("网格点有重复定义\n");
        const int s = tally.starts;
        // Ports 0 and 2 with a start each give 2 starts against 2 + 1, which is a gap.
        if (s < tally.highestStartPort + 1 || s < tally.highestPort + 1) {
            if (Ask(QStringLiteral("端口号不连续,是否修复?"), PromptButtons::YesNo) == PromptAnswer::Yes) {
                RepairPortNumbers(list, overlay, grid, outcome);
                report += QStringLiteral("端口号不连续,已修复");
            } else {
                report += QStringLiteral("端口号不连续,未修复");
            }
        } else if (s > tally.highestStartPort + 1 || s > tally.highestPort + 1) {
            // Renumbering leaves a port at most one start, so more starts than port numbers takes
            // a record with a negative port.
            report += QStringLiteral("异外错误\n");
        }

        // A repaired gap also leaves text in the report, so the wiring passes only in a round that
        // finds nothing.
        if (report.isEmpty()) {
            MessageBox(QStringLiteral("检查通过,没有错误。"));
            return outcome;
        }
        const QString again = QStringLiteral("检查到以下错误：\n") + report +
                              QStringLiteral("\n请再检查一次。\n\n是否再检查一次?");
        if (Ask(again, PromptButtons::YesNo) != PromptAnswer::Yes)
            return outcome;
    }
}
