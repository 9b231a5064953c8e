#pragma once
// An ordered list of frames with stable positions: a position stays valid while
// other entries are inserted or removed. The list owns its frames; removing an entry
// hands the frame back to the caller. A null position means "none".
#include "document/Frame.h"

#include <cstddef>
#include <memory>

class FrameList
{
    struct Node;

public:
    using Position = Node*;

    FrameList() = default;
    ~FrameList();
    FrameList(const FrameList&) = delete;
    FrameList& operator=(const FrameList&) = delete;

    int GetCount() const { return m_count; }
    bool IsEmpty() const { return m_count == 0; }

    Position GetHeadPosition() const { return m_head; }
    Position GetTailPosition() const { return m_tail; }
    static Position Next(Position pos);
    static Position Prev(Position pos);
    static Frame* At(Position pos);

    Position AddTail(std::unique_ptr<Frame> frame);
    Position AddHead(std::unique_ptr<Frame> frame);
    // Insert after or before pos; a null pos adds at the tail (after) or head (before).
    Position InsertAfter(Position pos, std::unique_ptr<Frame> frame);
    Position InsertBefore(Position pos, std::unique_ptr<Frame> frame);

    // Unlinks the entry and returns its frame.
    std::unique_ptr<Frame> RemoveAt(Position pos);
    std::unique_ptr<Frame> RemoveHead() { return RemoveAt(m_head); }
    // Replaces the frame at pos, returning the old one.
    std::unique_ptr<Frame> Replace(Position pos, std::unique_ptr<Frame> frame);
    // Frees every frame.
    void DeleteAll();
    // Moves every entry of other to the end of this list, in order.
    void TakeAll(FrameList& other);

    // The position of the 0-based index, or null.
    Position FindIndex(int index) const;
    // The 0-based index of pos, or -1.
    int IndexOf(Position pos) const;
    // The position holding frame, or null.
    Position Find(const Frame* frame) const;

    // Range-for over the frames in order: for (Frame* f : list).
    class Iterator
    {
    public:
        explicit Iterator(Node* n) : m_node(n) {}
        Frame* operator*() const { return m_node->frame.get(); }
        Iterator& operator++() { m_node = m_node->next; return *this; }
        bool operator!=(const Iterator& o) const { return m_node != o.m_node; }
    private:
        Node* m_node;
    };
    Iterator begin() const { return Iterator(m_head); }
    Iterator end() const { return Iterator(nullptr); }

private:
    struct Node
    {
        std::unique_ptr<Frame> frame;
        Node* prev = nullptr;
        Node* next = nullptr;
    };
    Position Link(Node* before, Node* after, std::unique_ptr<Frame> frame);

    Node* m_head = nullptr;
    Node* m_tail = nullptr;
    int m_count = 0;
};

using FramePos = FrameList::Position;
