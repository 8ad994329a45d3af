#pragma once

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <new>
#include <utility>

#include "Sys/NSysBlockPool.h"

// A doubly linked list whose nodes come from blocks of 10, handed out in
// address order. A list whose last node goes releases all its blocks.
//
// Iteration goes by position and allows removing the node just visited:
//     for (auto pos = list.GetHeadPosition(); pos;) {
//         auto current = pos;
//         T& element = list.GetNext(pos);
//         if (...) list.RemoveAt(current);
//     }
template <typename T>
class NSysList {
    struct Node {
        Node* next;
        Node* prev;
        T element;
    };
    static_assert(alignof(Node) <= alignof(std::max_align_t), "node blocks align to max_align_t");

public:
    // A node of this list, or null past either end.
    using Position = Node*;

    static constexpr int32_t kNodesPerBlock = 10;

    NSysList() noexcept = default;
    NSysList(const NSysList&) = delete;
    NSysList& operator=(const NSysList&) = delete;
    ~NSysList() { RemoveAll(); }

    int32_t GetCount() const noexcept { return m_count; }
    bool IsEmpty() const noexcept { return m_count == 0; }
    int32_t BlockCount() const noexcept { return m_nodes.BlockCount(); }

    T& GetHead() noexcept
    {
        assert(m_head);
        return m_head->element;
    }
    T& GetTail() noexcept
    {
        assert(m_tail);
        return m_tail->element;
    }

    Position AddHead(T element)
    {
        Node* node = NewNode(nullptr, m_head, std::move(element));
        (m_head ? m_head->prev : m_tail) = node;
        m_head = node;
        return node;
    }
    Position AddTail(T element)
    {
        Node* node = NewNode(m_tail, nullptr, std::move(element));
        (m_tail ? m_tail->next : m_head) = node;
        m_tail = node;
        return node;
    }

    T RemoveHead()
    {
        assert(m_head);
        T element = std::move(m_head->element);
        RemoveAt(m_head);
        return element;
    }
    T RemoveTail()
    {
        assert(m_tail);
        T element = std::move(m_tail->element);
        RemoveAt(m_tail);
        return element;
    }

    Position GetHeadPosition() const noexcept { return m_head; }
    Position GetTailPosition() const noexcept { return m_tail; }

    // Returns the element at pos and moves pos on to the next (or previous) node.
    T& GetNext(Position& pos) noexcept { return std::exchange(pos, pos->next)->element; }
    const T& GetNext(Position& pos) const noexcept { return std::exchange(pos, pos->next)->element; }
    T& GetPrev(Position& pos) noexcept { return std::exchange(pos, pos->prev)->element; }
    const T& GetPrev(Position& pos) const noexcept { return std::exchange(pos, pos->prev)->element; }
    T& GetAt(Position pos) noexcept { return pos->element; }
    const T& GetAt(Position pos) const noexcept { return pos->element; }

    // The first node after startAfter (from the head when null) holding value.
    Position Find(const T& value, Position startAfter = nullptr) const
    {
        for (Node* node = startAfter ? startAfter->next : m_head; node; node = node->next) {
            if (node->element == value)
                return node;
        }
        return nullptr;
    }

    void RemoveAt(Position pos) noexcept
    {
        assert(pos && m_count > 0);
        (pos->prev ? pos->prev->next : m_head) = pos->next;
        (pos->next ? pos->next->prev : m_tail) = pos->prev;
        pos->~Node();
        m_nodes.Free(pos);
        if (--m_count == 0)
            RemoveAll();
    }

    // Destroys every element and releases the node blocks.
    void RemoveAll() noexcept
    {
        for (Node* node = m_head; node;) {
            Node* next = node->next;
            node->~Node();
            node = next;
        }
        m_nodes.FreeAll();
        m_head = nullptr;
        m_tail = nullptr;
        m_count = 0;
    }

private:
    Node* NewNode(Node* prev, Node* next, T&& element)
    {
        Node* node = ::new (m_nodes.Alloc()) Node{next, prev, std::move(element)};
        ++m_count;
        return node;
    }

    Node* m_head = nullptr;
    Node* m_tail = nullptr;
    int32_t m_count = 0;
    NSysBlockPool m_nodes{static_cast<int32_t>(sizeof(Node)), kNodesPerBlock};
};
