#pragma once
// The touching pairs of colliders and the reports made of them. Box2D tells of fixture contacts beginning
// and ending (during a step, and when fixtures are destroyed); the tracker counts them per collider pair,
// and after each step turns the counts into Enter (pair began touching), Stay (still touching, once per
// step) and Exit (stopped) reports, delivered to the components of both sides.
//
// A pair is decided only after a step, so replacing a collider's fixtures between steps (a new path, a
// new scale) does not end its contacts. A collider leaving the world ends its pairs at once (EndAllOf).

#include "platform/Contact.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class Collider2D;
class Component;
class GameObject;

class ContactTracker {
public:
    ContactTracker();

    void Begin(Collider2D* a, Collider2D* b);
    void End(Collider2D* a, Collider2D* b);

    // After a step: reports Enter, Stay and Exit for every pair and forgets the pairs that ended.
    void DispatchStep();
    // The collider leaves the world: Exit for each of its reported pairs now, to the components still
    // active on either side. `bodyObject`: the object of the rigidbody it was on (it has left it by now).
    void EndAllOf(const Collider2D* collider, GameObject* bodyObject);

    size_t PairCount() const { return _pairs.size(); }

private:
    enum class Phase { Enter, Stay, Exit };
    static constexpr uint64_t kNever = ~uint64_t{0};
    struct Pair {
        Collider2D* a;
        Collider2D* b;
        int touchingFixtures = 0;
        bool reported = false;  // Enter was delivered, so an Exit is owed
        bool asTrigger = false;
        // A Stay found no component on either side that takes it (most touching objects have none): while
        // no component is attached anywhere (GameObject::ComponentAttachments() is still this) and the
        // sides have the same bodies, the next Stays would find none either.
        uint64_t staysUnheardAt = kNever;
        GameObject* unheardBodyObjectA = nullptr;
        GameObject* unheardBodyObjectB = nullptr;
    };
    struct Report {
        Phase phase;
        bool trigger;
        Collider2D* a;
        Collider2D* b;
        GameObject* bodyObjectA;  // kept, since a collider leaving the world forgets its body
        GameObject* bodyObjectB;
        size_t pairIndex;  // where the pair was when the report was made (callbacks may remove pairs)
    };

    Pair* Find(const Collider2D* a, const Collider2D* b);
    // The report's pair, if it is still touching.
    Pair* PairOf(const Report& report);
    Report MakeReport(Phase phase, bool trigger, const Pair& pair, size_t pairIndex) const;
    void Deliver(const Report& report);
    void DeliverToSide(const Report& report, Collider2D* own, Collider2D* other, GameObject* bodyObject);
    static bool StaysUnheard(const Pair& pair, const GameObject* bodyObjectA, const GameObject* bodyObjectB);
    // Whether the step has nothing to report but Stays that no component takes.
    bool OnlyUnheardStays() const;
    // After a Stay: whether any component of either side may take the next one.
    static void NoteWhoHearsStays(Pair& pair, const Report& report, uint64_t attachmentsBefore);

    std::vector<Pair> _pairs;  // in the order they began, so reports come in a repeatable order
    // Kept between steps for their storage only.
    std::vector<Report> _reports;
    std::vector<Report> _exits;
    std::vector<Component*> _components;
};
