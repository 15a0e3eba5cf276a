#pragma once
// The fixtures on a set of layers (and, given a tag, only those of objects carrying it) in a broad-phase
// tree of their own, for PhysicsWorld's masked queries. Box2D's own tree holds every fixture of the world,
// a long rope's segments most of all, and a query that names a few layers would walk them all only to drop
// them at the leaves.
//
// The world fills an index the first time a query names its layers and tag, and brings it up to date before
// each query: it refills it when fixtures were made or removed or any object's layer or tag changed, and
// otherwise calls Refresh, which moves each entry whose Box2D box (b2Fixture::GetAABB, rewritten by Box2D
// whenever it puts the fixture somewhere: a step, a SetTransform, a reshape) is not the one it was filed
// under. Nothing on the move paths has to tell it, but for the still ones: most fixtures of a stage lie on
// static bodies that only the world itself ever puts somewhere, so their entries are looked at only when
// the world says it did. Entries are padded as Box2D pads its own, so an entry's box always holds its
// fixture's shape; the exact tests at the leaves decide.

#include <box2d/b2_collision.h>
#include <box2d/b2_dynamic_tree.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class b2Fixture;

class QueryIndex {
public:
    QueryIndex(unsigned layerMask, std::string_view tag);
    QueryIndex(const QueryIndex&) = delete;
    QueryIndex& operator=(const QueryIndex&) = delete;

    unsigned LayerMask() const { return _layerMask; }
    // Empty: objects of any tag.
    const std::string& Tag() const { return _tag; }
    bool Serves(unsigned layerMask, std::string_view tag) const {
        return layerMask == _layerMask && tag.size() == _tag.size() && tag == _tag;
    }

    // Empties the index (keeping its storage).
    void Clear();
    // Files every child of the fixture under its current Box2D box. A `still` fixture is one whose box
    // changes only when the world says so (see Refresh).
    void Add(b2Fixture* fixture, bool still);
    // Moves the entries whose fixtures Box2D has put elsewhere since they were filed: those that are not
    // still, and the still ones too when `stillOnesMoved`.
    void Refresh(bool stillOnesMoved) {
        // Asked before every query: most often nothing is to be looked at (a stage whose obstacles are all
        // static), and a call would cost more than the answer.
        if (stillOnesMoved || !_moving.empty()) RefreshEntries(stillOnesMoved);
    }

    // Changes whenever the tree does (a refill, an entry moved in it), to a value no index of any world has
    // had before: the same stamp as before means every box in it is as it was.
    uint64_t Stamp() const { return _stamp; }

    // The walks, as b2DynamicTree's Query and RayCast call their callbacks (with the proxy of each entry
    // whose box the query box or the ray, as cut so far, meets). An index of a few entries is walked
    // entry by entry: looking at each box costs less than the tree's pushes and pops to find them.
    template <class Callback>
    void Query(Callback* callback, const b2AABB& box) const;
    template <class Callback>
    void RayCast(Callback* callback, const b2RayCastInput& input) const;

    // What a proxy that a walk names stands for, and the box it is filed under (which holds its shape).
    b2Fixture* FixtureOf(int32 proxyId) const { return EntryOf(proxyId).fixture; }
    int32 ChildOf(int32 proxyId) const { return EntryOf(proxyId).childIndex; }
    const b2AABB& BoxOf(int32 proxyId) const { return _tree.GetFatAABB(proxyId); }
    size_t Size() const { return _entries.size(); }

    // Up to this many entries the walks look at every entry's box instead of walking the tree.
    static constexpr size_t FewEntries = 32;

private:
    struct Entry {
        b2Fixture* fixture = nullptr;
        int32 childIndex = 0;
        int32 proxyId = 0;
        b2AABB filed;  // the fixture's Box2D box when it was last filed
    };
    const Entry& EntryOf(int32 proxyId) const {
        return _entries[reinterpret_cast<uintptr_t>(_tree.GetUserData(proxyId))];
    }
    void Changed();
    void RefreshEntries(bool stillOnesMoved);
    void Refile(Entry& entry);

    unsigned _layerMask;
    std::string _tag;
    b2DynamicTree _tree;
    std::vector<Entry> _entries;
    std::vector<uint32_t> _moving;  // the numbers of the entries that are not still
    uint64_t _stamp = 0;
};

// The box of the segment from p1 to p1 + fraction (p2 - p1).
inline b2AABB SegmentBox(const b2Vec2& p1, const b2Vec2& p2, float fraction) {
    const b2Vec2 end = p1 + fraction * (p2 - p1);
    return {b2Min(p1, end), b2Max(p1, end)};
}

// Whether a segment within `segmentBox` along the line through p1 (`across` its unit normal) meets the
// box: their boxes overlap, and the box reaches the line (its extent across the line against its
// centre's distance from it).
inline bool SegmentMeetsBox(const b2AABB& segmentBox, const b2Vec2& p1, const b2Vec2& across, const b2AABB& box) {
    if (!b2TestOverlap(box, segmentBox)) return false;
    const b2Vec2 extents = box.GetExtents();
    const float reach = std::fabs(across.x) * extents.x + std::fabs(across.y) * extents.y;
    return std::fabs(b2Dot(across, p1 - box.GetCenter())) <= reach;
}

template <class Callback>
void QueryIndex::Query(Callback* callback, const b2AABB& box) const {
    if (_entries.size() > FewEntries) return _tree.Query(callback, box);
    for (const Entry& entry : _entries)
        if (b2TestOverlap(_tree.GetFatAABB(entry.proxyId), box) && !callback->QueryCallback(entry.proxyId)) return;
}

template <class Callback>
void QueryIndex::RayCast(Callback* callback, const b2RayCastInput& input) const {
    if (_entries.size() > FewEntries) return _tree.RayCast(callback, input);
    b2Vec2 along = input.p2 - input.p1;
    along.Normalize();
    const b2Vec2 across = b2Cross(1.0f, along);
    b2RayCastInput cut = input;
    b2AABB segmentBox = SegmentBox(input.p1, input.p2, cut.maxFraction);
    for (const Entry& entry : _entries) {
        if (!SegmentMeetsBox(segmentBox, input.p1, across, _tree.GetFatAABB(entry.proxyId))) continue;
        // As the tree's walk: 0 ends it, a positive fraction cuts the ray there, a negative one leaves it.
        const float fraction = callback->RayCastCallback(cut, entry.proxyId);
        if (fraction == 0) return;
        if (fraction > 0 && fraction != cut.maxFraction) {
            cut.maxFraction = fraction;
            segmentBox = SegmentBox(input.p1, input.p2, fraction);
        }
    }
}
