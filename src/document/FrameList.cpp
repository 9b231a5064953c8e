/*
 * A doubly linked list whose nodes own their frames. A position is the node's address, so it stays
 * usable until that node is deleted, even when TakeAll moves the node to another list. Insertions
 * go through Link, which keeps head, tail and count in step; lookups by index, position or frame
 * walk from the head.
 */
#include "document/FrameList.h"

FrameList::~FrameList()
{
    DeleteAll();
}

FramePos FrameList::Next(Position pos)
{
    return pos ? pos->next : nullptr;
}

FramePos FrameList::Prev(Position pos)
{
    return pos ? pos->prev : nullptr;
}

Frame* FrameList::At(Position pos)
{
    return pos ? pos->frame.get() : nullptr;
}

FramePos FrameList::Link(Node* before, Node* after, std::unique_ptr<Frame> frame)
{
    // A null neighbour means the new node is at that end, so the head or tail moves instead of a
    // neighbour's link.
    Node* node = new Node{std::move(frame), before, after};
    if (before)
        before->next = node;
    else
        m_head = node;
    if (after)
        after->prev = node;
    else
        m_tail = node;
    ++m_count;
    return node;
}

FramePos FrameList::AddTail(std::unique_ptr<Frame> frame)
{
    return Link(m_tail, nullptr, std::move(frame));
}

FramePos FrameList::AddHead(std::unique_ptr<Frame> frame)
{
    return Link(nullptr, m_head, std::move(frame));
}

FramePos FrameList::InsertAfter(Position pos, std::unique_ptr<Frame> frame)
{
    if (!pos)
        return AddTail(std::move(frame));
    return Link(pos, pos->next, std::move(frame));
}

FramePos FrameList::InsertBefore(Position pos, std::unique_ptr<Frame> frame)
{
    if (!pos)
        return AddHead(std::move(frame));
    return Link(pos->prev, pos, std::move(frame));
}

std::unique_ptr<Frame> FrameList::RemoveAt(Position pos)
{
    if (!pos)
        return nullptr;
    if (pos->prev)
        pos->prev->next = pos->next;
    else
        m_head = pos->next;
    if (pos->next)
        pos->next->prev = pos->prev;
    else
        m_tail = pos->prev;
    --m_count;
    // The frame leaves the node first, since deleting the node would destroy it too.
    std::unique_ptr<Frame> frame = std::move(pos->frame);
    delete pos;
    return frame;
}

std::unique_ptr<Frame> FrameList::Replace(Position pos, std::unique_ptr<Frame> frame)
{
    if (!pos)
        return frame;
    // The node stays, so positions remain valid; the caller receives the old frame.
    std::swap(pos->frame, frame);
    return frame;
}

void FrameList::DeleteAll()
{
    Node* n = m_head;
    while (n) {
        Node* next = n->next;
        delete n;
        n = next;
    }
    m_head = m_tail = nullptr;
    m_count = 0;
}

void FrameList::TakeAll(FrameList& other)
{
    // Taking from itself would close the list into a ring and then lose it; an empty source would
    // overwrite the tail with null.
    if (&other == this || other.IsEmpty())
        return;
    if (m_tail) {
        m_tail->next = other.m_head;
        other.m_head->prev = m_tail;
    } else {
        m_head = other.m_head;
    }
    m_tail = other.m_tail;
    m_count += other.m_count;
    other.m_head = other.m_tail = nullptr;
    other.m_count = 0;
}

FramePos FrameList::FindIndex(int index) const
{
    if (index < 0 || index >= m_count)
        return nullptr;
    Node* n = m_head;
    while (index-- > 0)
        n = n->next;
    return n;
}

int FrameList::IndexOf(Position pos) const
{
    int i = 0;
    for (Node* n = m_head; n; n = n->next, ++i)
        if (n == pos)
            return i;
    return -1;
}

FramePos FrameList::Find(const Frame* frame) const
{
    for (Node* n = m_head; n; n = n->next)
        if (n->frame.get() == frame)
            return n;
    return nullptr;
}
