#pragma once

#include <cassert>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>
#include <type_traits>

#include "Sys/NSysBlockPool.h"
#include "Sys/NSysString.h"

// How a map hashes and compares its keys. Arg is the type lookups take; a
// key's bucket is its hash modulo the bucket count.
template <typename K>
struct NSysMapKey;

// Integer keys (ids, handles; pointers as uintptr_t): sequential ids share a
// bucket sixteen at a time, as the key is shifted right by 4. The hash keeps
// the low 32 bits of that; equality always compares the whole key.
template <std::integral K>
struct NSysMapKey<K> {
    using Arg = K;
    static uint32_t Hash(K key) noexcept
    {
        return static_cast<uint32_t>(static_cast<std::make_unsigned_t<K>>(key) >> 4);
    }
    static bool Equal(K a, K b) noexcept { return a == b; }
};

// Names: looked up by their characters, so a lookup builds no string;
// compared byte by byte, so keys differing only in case are two keys.
template <>
struct NSysMapKey<NSysString> {
    using Arg = const char*;
    static uint32_t Hash(const char* key) noexcept { return NSysHashString(key); }
    static bool Equal(const NSysString& a, const char* b) noexcept { return std::strcmp(a, b ? b : "") == 0; }
};

// A hash map with chained buckets. The bucket array is made on the first
// insertion; nodes come from blocks of 10. A new key goes to the front of its
// bucket, and iteration runs through the buckets in ascending order, each from
// its front, so that within a bucket the newest key comes first. Removing the
// last key releases the bucket array and the node blocks.
template <typename K, typename V>
class NSysMap {
    using Key = NSysMapKey<K>;
    using KeyArg = typename Key::Arg;

public:
    struct Assoc {
        Assoc* next;    // in the same bucket
        uint32_t hash;  // compared before the key; gives the bucket for iteration
        K key;
        V value;
    };
    static_assert(alignof(Assoc) <= alignof(std::max_align_t), "node blocks align to max_align_t");

    // The next entry of an iteration, or null at the end.
    using Position = const Assoc*;

    static constexpr int32_t kDefaultHashTableSize = 17;
    static constexpr int32_t kNodesPerBlock = 10;

    NSysMap() noexcept = default;
    NSysMap(const NSysMap&) = delete;
    NSysMap& operator=(const NSysMap&) = delete;
    ~NSysMap() { RemoveAll(); }

    int32_t GetCount() const noexcept { return m_count; }
    bool IsEmpty() const noexcept { return m_count == 0; }
    int32_t GetHashTableSize() const noexcept { return m_bucketCount; }
    int32_t BlockCount() const noexcept { return m_nodes.BlockCount(); }

    // Chooses the bucket count, which only an empty map may change.
    void InitHashTable(int32_t n, bool allocateNow = true)
    {
        assert(m_count == 0 && n >= 1);
        if (m_count != 0 || n < 1)
            return;
        delete[] m_buckets;
        m_buckets = allocateNow ? new Assoc*[static_cast<size_t>(n)]() : nullptr;
        m_bucketCount = n;
    }

    // Stores the key's bucket and returns its entry, or null.
    Assoc* GetAssocAt(KeyArg key, uint32_t& bucket) const noexcept
    {
        const uint32_t hash = Key::Hash(key);
        bucket = BucketOf(hash);
        return Find(key, hash, bucket);
    }

    bool Lookup(KeyArg key, V& value) const
    {
        uint32_t bucket;
        const Assoc* assoc = GetAssocAt(key, bucket);
        if (!assoc)
            return false;
        value = assoc->value;
        return true;
    }

    // The value of key, added as V{} when the key is new.
    V& operator[](KeyArg key)
    {
        const uint32_t hash = Key::Hash(key);
        const uint32_t bucket = BucketOf(hash);
        if (Assoc* assoc = Find(key, hash, bucket))
            return assoc->value;
        if (!m_buckets)
            m_buckets = new Assoc*[static_cast<size_t>(m_bucketCount)]();
        auto* assoc = ::new (m_nodes.Alloc()) Assoc{m_buckets[bucket], hash, K(key), V{}};
        m_buckets[bucket] = assoc;
        ++m_count;
        return assoc->value;
    }

    bool RemoveKey(KeyArg key) noexcept
    {
        if (!m_buckets)
            return false;
        const uint32_t hash = Key::Hash(key);
        for (Assoc** link = &m_buckets[BucketOf(hash)]; *link; link = &(*link)->next) {
            Assoc* assoc = *link;
            if (assoc->hash == hash && Key::Equal(assoc->key, key)) {
                *link = assoc->next;
                assoc->~Assoc();
                m_nodes.Free(assoc);
                if (--m_count == 0)
                    RemoveAll();
                return true;
            }
        }
        return false;
    }

    // Destroys every entry and releases the bucket array and the node blocks;
    // the bucket count stays.
    void RemoveAll() noexcept
    {
        if (m_buckets) {
            for (int32_t b = 0; b < m_bucketCount; ++b) {
                for (Assoc* assoc = m_buckets[b]; assoc;) {
                    Assoc* next = assoc->next;
                    assoc->~Assoc();
                    assoc = next;
                }
            }
            delete[] m_buckets;
            m_buckets = nullptr;
        }
        m_nodes.FreeAll();
        m_count = 0;
    }

    // Iteration: the current entry may be removed once GetNextAssoc has
    // moved past it.
    Position GetStartPosition() const noexcept { return m_count ? FirstFrom(0) : nullptr; }
    void GetNextAssoc(Position& pos, K& key, V& value) const
    {
        key = pos->key;
        value = pos->value;
        pos = pos->next ? pos->next : FirstFrom(BucketOf(pos->hash) + 1);
    }

private:
    Assoc* Find(KeyArg key, uint32_t hash, uint32_t bucket) const noexcept
    {
        if (!m_buckets)
            return nullptr;
        for (Assoc* assoc = m_buckets[bucket]; assoc; assoc = assoc->next) {
            if (assoc->hash == hash && Key::Equal(assoc->key, key))
                return assoc;
        }
        return nullptr;
    }

    uint32_t BucketOf(uint32_t hash) const noexcept { return hash % static_cast<uint32_t>(m_bucketCount); }

    const Assoc* FirstFrom(uint32_t bucket) const noexcept
    {
        for (; bucket < static_cast<uint32_t>(m_bucketCount); ++bucket) {
            if (m_buckets[bucket])
                return m_buckets[bucket];
        }
        return nullptr;
    }

    Assoc** m_buckets = nullptr;
    int32_t m_bucketCount = kDefaultHashTableSize;
    int32_t m_count = 0;
    NSysBlockPool m_nodes{static_cast<int32_t>(sizeof(Assoc)), kNodesPerBlock};
};
