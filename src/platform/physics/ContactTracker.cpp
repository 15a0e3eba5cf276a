#include "platform/physics/ContactTracker.h"

#include "platform/CancellationToken.h"
#include "platform/GameObject.h"
#include "platform/Guarded.h"
#include "platform/Log.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"

#include <memory>

namespace {

constexpr size_t kNoPair = ~size_t{0};

GameObject* BodyObjectOf(const Collider2D* collider) {
    Rigidbody2D* body = collider->AttachedRigidbody();
    return body ? &body->Object() : nullptr;
}

}  // namespace

ContactTracker::ContactTracker() {
    // Room for the pairs of a busy stage, so that the lists do not grow during play.
    constexpr size_t kTypicalPairs = 64;
    _pairs.reserve(kTypicalPairs);
    _reports.reserve(kTypicalPairs);
    _exits.reserve(kTypicalPairs);
    _components.reserve(16);
}

ContactTracker::Pair* ContactTracker::Find(const Collider2D* a, const Collider2D* b) {
    for (Pair& pair : _pairs)
        if ((pair.a == a && pair.b == b) || (pair.a == b && pair.b == a)) return &pair;
    return nullptr;
}

void ContactTracker::Begin(Collider2D* a, Collider2D* b) {
    if (Pair* pair = Find(a, b))
        ++pair->touchingFixtures;
    else
        _pairs.push_back(Pair{a, b, 1});
}

void ContactTracker::End(Collider2D* a, Collider2D* b) {
    if (Pair* pair = Find(a, b); pair && pair->touchingFixtures > 0) --pair->touchingFixtures;
}

ContactTracker::Pair* ContactTracker::PairOf(const Report& report) {
    if (report.pairIndex < _pairs.size()) {
        Pair& pair = _pairs[report.pairIndex];
        if (pair.a == report.a && pair.b == report.b) return &pair;
    }
    return Find(report.a, report.b);
}

ContactTracker::Report ContactTracker::MakeReport(Phase phase, bool trigger, const Pair& pair, size_t pairIndex) const {
    return {phase, trigger, pair.a, pair.b, BodyObjectOf(pair.a), BodyObjectOf(pair.b), pairIndex};
}

void ContactTracker::DispatchStep() {
    // The common step: every pair touches on as before and takes no Stay, so no callback would run.
    if (OnlyUnheardStays()) return;
    // Decide every pair first: callbacks may add, change or remove colliders while reports go out. The
    // list is borrowed from the tracker, so a steady step allocates nothing.
    std::vector<Report> reports = std::move(_reports);
    reports.clear();
    size_t kept = 0;
    for (size_t i = 0; i < _pairs.size(); ++i) {
        Pair pair = _pairs[i];
        if (pair.touchingFixtures == 0) {
            if (pair.reported) reports.push_back(MakeReport(Phase::Exit, pair.asTrigger, pair, kNoPair));
            continue;
        }
        bool trigger = pair.a->IsTrigger() || pair.b->IsTrigger();
        // A collider that turned into a trigger (or back) while touching ends one kind of contact and
        // begins the other.
        if (pair.reported && pair.asTrigger != trigger) {
            reports.push_back(MakeReport(Phase::Exit, pair.asTrigger, pair, kNoPair));
            pair.reported = false;
        }
        reports.push_back(MakeReport(pair.reported ? Phase::Stay : Phase::Enter, trigger, pair, kept));
        _pairs[kept++] = pair;
    }
    _pairs.resize(kept);
    for (const Report& report : reports) Deliver(report);
    _reports = std::move(reports);
}

void ContactTracker::Deliver(const Report& report) {
    if (report.phase == Phase::Exit) {
        DeliverToSide(report, report.a, report.b, report.bodyObjectA);
        DeliverToSide(report, report.b, report.a, report.bodyObjectB);
        return;
    }
    Pair* pair = PairOf(report);
    if (!pair) return;  // a callback before this one took a collider out of the world
    if (report.phase == Phase::Enter) {
        pair->reported = true;
        pair->asTrigger = report.trigger;
        pair->staysUnheardAt = kNever;
    } else if (!pair->reported || StaysUnheard(*pair, report.bodyObjectA, report.bodyObjectB)) {
        return;
    }
    const uint64_t attachmentsBefore = GameObject::ComponentAttachments();
    DeliverToSide(report, report.a, report.b, report.bodyObjectA);
    if (!PairOf(report)) return;
    DeliverToSide(report, report.b, report.a, report.bodyObjectB);
    if (report.phase != Phase::Stay) return;
    if (Pair* still = PairOf(report)) NoteWhoHearsStays(*still, report, attachmentsBefore);
}

bool ContactTracker::StaysUnheard(const Pair& pair, const GameObject* bodyObjectA, const GameObject* bodyObjectB) {
    return pair.staysUnheardAt == GameObject::ComponentAttachments() && bodyObjectA == pair.unheardBodyObjectA &&
           bodyObjectB == pair.unheardBodyObjectB;
}

bool ContactTracker::OnlyUnheardStays() const {
    for (const Pair& pair : _pairs) {
        const bool trigger = pair.a->IsTrigger() || pair.b->IsTrigger();
        if (pair.touchingFixtures == 0 || !pair.reported || pair.asTrigger != trigger ||
            !StaysUnheard(pair, BodyObjectOf(pair.a), BodyObjectOf(pair.b)))
            return false;
    }
    return true;
}

void ContactTracker::EndAllOf(const Collider2D* collider, GameObject* bodyObject) {
    std::vector<Report> exits = std::move(_exits);
    exits.clear();
    size_t kept = 0;
    for (size_t i = 0; i < _pairs.size(); ++i) {
        const Pair& pair = _pairs[i];
        if (pair.a != collider && pair.b != collider) {
            _pairs[kept++] = pair;
            continue;
        }
        if (!pair.reported) continue;
        Report report = MakeReport(Phase::Exit, pair.asTrigger, pair, kNoPair);
        (pair.a == collider ? report.bodyObjectA : report.bodyObjectB) = bodyObject;
        exits.push_back(report);
    }
    _pairs.resize(kept);
    for (const Report& report : exits) Deliver(report);
    _exits = std::move(exits);
}

namespace {

ContactMessage MessageOf(bool trigger, int phase) {
    constexpr ContactMessage kCollision[] = {ContactMessage::CollisionEnter, ContactMessage::CollisionStay,
                                             ContactMessage::CollisionExit};
    constexpr ContactMessage kTrigger[] = {ContactMessage::TriggerEnter, ContactMessage::TriggerStay,
                                           ContactMessage::TriggerExit};
    return trigger ? kTrigger[phase] : kCollision[phase];
}

void Call(Component& component, ContactMessage message, const Contact& contact) {
    switch (message) {
        case ContactMessage::CollisionEnter:
            return component.OnCollisionEnter2D(contact);
        case ContactMessage::CollisionStay:
            return component.OnCollisionStay2D(contact);
        case ContactMessage::CollisionExit:
            return component.OnCollisionExit2D(contact);
        case ContactMessage::TriggerEnter:
            return component.OnTriggerEnter2D(contact);
        case ContactMessage::TriggerStay:
            return component.OnTriggerStay2D(contact);
        case ContactMessage::TriggerExit:
            return component.OnTriggerExit2D(contact);
    }
}

}  // namespace

void ContactTracker::DeliverToSide(const Report& report, Collider2D* own, Collider2D* other, GameObject* bodyObject) {
    const ContactMessage message = MessageOf(report.trigger, static_cast<int>(report.phase));
    // A copy of the list, since a callback may add or remove components of this very object; only of those
    // whose type may take the message. Plain pointers: a component destroyed meanwhile stays in memory
    // until the frame ends, and shows as destroyed. Borrowed from the tracker (a callback that leads to
    // more reports gets a fresh list).
    std::vector<Component*> components = std::move(_components);
    const Contact contact{&other->Object(), other, own};
    auto deliverTo = [&](GameObject& object) {
        components.clear();
        for (const auto& component : object.Components())
            if (component->MayTake(message)) components.push_back(component.get());
        for (Component* component : components)
            if (!component->IsDestroyed() && component->IsActiveAndEnabled())
                Guarded([&] { Call(*component, message, contact); });
    };
    deliverTo(own->Object());
    if (bodyObject && bodyObject != &own->Object()) deliverTo(*bodyObject);
    components.clear();
    _components = std::move(components);
}

void ContactTracker::NoteWhoHearsStays(Pair& pair, const Report& report, uint64_t attachmentsBefore) {
    const ContactMessage message = MessageOf(report.trigger, static_cast<int>(Phase::Stay));
    // A component that never took a Stay has not said so yet (Component::MayTake): it hears this one.
    auto hears = [&](const GameObject* object) {
        if (!object) return false;
        for (const auto& component : object->Components())
            if (component->MayTake(message)) return true;
        return false;
    };
    const bool heard = hears(&report.a->Object()) || hears(report.bodyObjectA) || hears(&report.b->Object()) ||
                       hears(report.bodyObjectB);
    pair.staysUnheardAt = heard ? kNever : attachmentsBefore;
    pair.unheardBodyObjectA = report.bodyObjectA;
    pair.unheardBodyObjectB = report.bodyObjectB;
}
