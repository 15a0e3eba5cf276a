#include "platform/physics/QueryIndex.h"

#include <box2d/b2_fixture.h>

#include <atomic>

namespace {
uint64_t NextStamp() {
    // Shared by every index of every world, so that a stamp kept from one index never matches another.
    static std::atomic<uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

bool SameBox(const b2AABB& a, const b2AABB& b) {
    return a.lowerBound.x == b.lowerBound.x && a.lowerBound.y == b.lowerBound.y && a.upperBound.x == b.upperBound.x &&
           a.upperBound.y == b.upperBound.y;
}
}  // namespace

QueryIndex::QueryIndex(unsigned layerMask, std::string_view tag)
    : _layerMask(layerMask), _tag(tag), _stamp(NextStamp()) {}

void QueryIndex::Clear() {
    for (const Entry& entry : _entries) _tree.DestroyProxy(entry.proxyId);
    _entries.clear();
    _moving.clear();
    Changed();
}

void QueryIndex::Add(b2Fixture* fixture, bool still) {
    for (int32 child = 0; child < fixture->GetShape()->GetChildCount(); ++child) {
        const auto number = static_cast<uint32_t>(_entries.size());
        Entry entry{fixture, child, 0, fixture->GetAABB(child)};
        entry.proxyId = _tree.CreateProxy(entry.filed, reinterpret_cast<void*>(static_cast<uintptr_t>(number)));
        _entries.push_back(entry);
        if (!still) _moving.push_back(number);
    }
    Changed();
}

void QueryIndex::RefreshEntries(bool stillOnesMoved) {
    if (stillOnesMoved) {
        for (Entry& entry : _entries) Refile(entry);
        return;
    }
    for (uint32_t number : _moving) Refile(_entries[number]);
}

void QueryIndex::Refile(Entry& entry) {
    const b2AABB& now = entry.fixture->GetAABB(entry.childIndex);
    if (SameBox(now, entry.filed)) return;
    // The tree keeps the padded box while the new one fits in it; only a box that leaves it moves the tree.
    const b2Vec2 displacement = now.GetCenter() - entry.filed.GetCenter();
    entry.filed = now;
    if (_tree.MoveProxy(entry.proxyId, now, displacement)) Changed();
}

void QueryIndex::Changed() {
    _stamp = NextStamp();
}
