#pragma once
// An ordered list that owns its entries, with stable positions: a position stays
// valid while other entries are inserted or removed. Removing an entry hands it back
// to the caller. A null position means "none". Frames and wiring records live in
// lists of this kind.
#include <memory>
#include <utility>

template <typename T>
class OwningList
{
    struct Node
    {
        std::unique_ptr<T> item;
        Node* prev = nullptr;
        Node* next = nullptr;
    };

public:
    using Position = Node*;

    OwningList() = default;
    ~OwningList() { DeleteAll(); }
    OwningList(const OwningList&) = delete;
    OwningList& operator=(const OwningList&) = delete;

    int GetCount() const { return m_count; }
    bool IsEmpty() const { return m_count == 0; }

    Position GetHeadPosition() const { return m_head; }
    Position GetTailPosition() const { return m_tail; }
    static Position Next(Position pos) { return pos ? pos->next : nullptr; }
    static Position Prev(Position pos) { return pos ? pos->prev : nullptr; }
    static T* At(Position pos) { return pos ? pos->item.get() : nullptr; }

    Position AddTail(std::unique_ptr<T> item) { return Link(m_tail, nullptr, std::move(item)); }
    Position AddHead(std::unique_ptr<T> item) { return Link(nullptr, m_head, std::move(item)); }
    // Insert after or before pos; a null pos adds at the tail (after) or head (before).
    Position InsertAfter(Position pos, std::unique_ptr<T> item)
    {
        return pos ? Link(pos, pos->next, std::move(item)) : AddTail(std::move(item));
    }
    Position InsertBefore(Position pos, std::unique_ptr<T> item)
    {
        return pos ? Link(pos->prev, pos, std::move(item)) : AddHead(std::move(item));
    }

    // Unlinks the entry and returns it.
    std::unique_ptr<T> RemoveAt(Position pos)
    {
        if (!pos)
            return nullptr;
        (pos->prev ? pos->prev->next : m_head) = pos->next;
        (pos->next ? pos->next->prev : m_tail) = pos->prev;
        --m_count;
        std::unique_ptr<T> item = std::move(pos->item);
        delete pos;
        return item;
    }
    std::unique_ptr<T> RemoveHead() { return RemoveAt(m_head); }
    std::unique_ptr<T> RemoveTail() { return RemoveAt(m_tail); }
    // Replaces the entry at pos, returning the old one.
    std::unique_ptr<T> Replace(Position pos, std::unique_ptr<T> item)
    {
        if (pos)
            std::swap(pos->item, item);
        return item;
    }
    // Frees every entry.
    void DeleteAll()
    {
        for (Node* n = m_head; n;) {
            Node* next = n->next;
            delete n;
            n = next;
        }
        m_head = m_tail = nullptr;
        m_count = 0;
    }
    // Moves every entry of other to the end of this list, in order.
    void TakeAll(OwningList& other)
    {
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
    // Exchanges the contents of two lists; positions stay with their entries.
    void Swap(OwningList& other)
    {
        std::swap(m_head, other.m_head);
        std::swap(m_tail, other.m_tail);
        std::swap(m_count, other.m_count);
    }

    // The position of the 0-based index, or null.
    Position FindIndex(int index) const
    {
        if (index < 0 || index >= m_count)
            return nullptr;
        Node* n = m_head;
        while (index-- > 0)
            n = n->next;
        return n;
    }
    // The 0-based index of pos, or -1.
    int IndexOf(Position pos) const
    {
        int i = 0;
        for (Node* n = m_head; n; n = n->next, ++i)
            if (n == pos)
                return i;
        return -1;
    }
    // The position holding item, or null.
    Position Find(const T* item) const
    {
        for (Node* n = m_head; n; n = n->next)
            if (n->item.get() == item)
                return n;
        return nullptr;
    }

    // Range-for over the entries in order: for (T* x : list).
    class Iterator
    {
    public:
        explicit Iterator(Node* n) : m_node(n) {}
        T* operator*() const { return m_node->item.get(); }
        Iterator& operator++()
        {
            m_node = m_node->next;
            return *this;
        }
        bool operator!=(const Iterator& o) const { return m_node != o.m_node; }

    private:
        Node* m_node;
    };
    Iterator begin() const { return Iterator(m_head); }
    Iterator end() const { return Iterator(nullptr); }

private:
    Position Link(Node* before, Node* after, std::unique_ptr<T> item)
    {
        Node* node = new Node{std::move(item), before, after};
        (before ? before->next : m_head) = node;
        (after ? after->prev : m_tail) = node;
        ++m_count;
        return node;
    }

    Node* m_head = nullptr;
    Node* m_tail = nullptr;
    int m_count = 0;
};
