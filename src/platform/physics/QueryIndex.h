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
    bool Serves(unsigned layerMask, std::string_view tag) const { return layerMask == _layerMask && tag == _tag; }

    // Empties the index (keeping its storage).
    void Clear();
    // Files every child of the fixture under its current Box2D box. A `still` fixture is one whose box
    // changes only when the world says so (see Refresh).
    void Add(b2Fixture* fixture, bool still);
    // Moves the entries whose fixtures Box2D has put elsewhere since they were filed: those that are not
    // still, and the still ones too when `stillOnesMoved`.
    void Refresh(bool stillOnesMoved);

    // Changes whenever the tree does (a refill, an entry moved in it), to a value no index of any world has
    // had before: the same stamp as before means every box in it is as it was.
    uint64_t Stamp() const { return _stamp; }

    // The tree to walk, and what a proxy it names stands for.
    const b2DynamicTree& Tree() const { return _tree; }
    b2Fixture* FixtureOf(int32 proxyId) const { return EntryOf(proxyId).fixture; }
    int32 ChildOf(int32 proxyId) const { return EntryOf(proxyId).childIndex; }
    size_t Size() const { return _entries.size(); }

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
    void Refile(Entry& entry);

    unsigned _layerMask;
    std::string _tag;
    b2DynamicTree _tree;
    std::vector<Entry> _entries;
    std::vector<uint32_t> _moving;  // the numbers of the entries that are not still
    uint64_t _stamp = 0;
};
