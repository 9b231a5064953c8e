/*
 * Joins the wiring's records into one string, with a space before each record but the first; an
 * empty list gives an empty string.
 */
#include "support/WiringText.h"

std::string LampsText(const LinePointList& wiring)
{
    std::string out;
    for (const LinePoint* p : wiring) {
        if (!out.empty())
            out += ' ';
        out += std::to_string(p->m_port) + ':' + std::to_string(p->m_index) + '@' + std::to_string(p->m_col) + ',' +
               std::to_string(p->m_row);
    }
    return out;
}
