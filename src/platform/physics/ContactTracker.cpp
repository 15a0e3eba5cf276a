#include "platform/physics/ContactTracker.h"

#include "platform/CancellationToken.h"
#include "platform/GameObject.h"
#include "platform/Guarded.h"
#include "platform/Log.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"

#include <memory>

namespace {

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

ContactTracker::Report ContactTracker::MakeReport(Phase phase, bool trigger, const Pair& pair) const {
    return {phase, trigger, pair.a, pair.b, BodyObjectOf(pair.a), BodyObjectOf(pair.b)};
}

void ContactTracker::DispatchStep() {
    // Decide every pair first: callbacks may add, change or remove colliders while reports go out. The
    // list is borrowed from the tracker, so a steady step allocates nothing.
    std::vector<Report> reports = std::move(_reports);
    reports.clear();
    size_t kept = 0;
    for (size_t i = 0; i < _pairs.size(); ++i) {
        Pair pair = _pairs[i];
        if (pair.touchingFixtures == 0) {
            if (pair.reported) reports.push_back(MakeReport(Phase::Exit, pair.asTrigger, pair));
            continue;
        }
        bool trigger = pair.a->IsTrigger() || pair.b->IsTrigger();
        // A collider that turned into a trigger (or back) while touching ends one kind of contact and
        // begins the other.
        if (pair.reported && pair.asTrigger != trigger) {
            reports.push_back(MakeReport(Phase::Exit, pair.asTrigger, pair));
            pair.reported = false;
        }
        reports.push_back(MakeReport(pair.reported ? Phase::Stay : Phase::Enter, trigger, pair));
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
    Pair* pair = Find(report.a, report.b);
    if (!pair) return;  // a callback before this one took a collider out of the world
    if (report.phase == Phase::Enter) {
        pair->reported = true;
        pair->asTrigger = report.trigger;
    } else if (!pair->reported) {
        return;
    }
    DeliverToSide(report, report.a, report.b, report.bodyObjectA);
    if (Find(report.a, report.b)) DeliverToSide(report, report.b, report.a, report.bodyObjectB);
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
        Report report = MakeReport(Phase::Exit, pair.asTrigger, pair);
        (pair.a == collider ? report.bodyObjectA : report.bodyObjectB) = bodyObject;
        exits.push_back(report);
    }
    _pairs.resize(kept);
    for (const Report& report : exits) Deliver(report);
    _exits = std::move(exits);
}

void ContactTracker::DeliverToSide(const Report& report, Collider2D* own, Collider2D* other, GameObject* bodyObject) {
    // A copy of the components: a callback may add or remove components of this very object. Borrowed
    // from the tracker (a callback that leads to more reports gets a fresh list).
    std::vector<std::shared_ptr<Component>> components = std::move(_components);
    const Contact contact{&other->Object(), other, own};
    auto call = [&](Component& component) {
        if (report.trigger) {
            if (report.phase == Phase::Enter) component.OnTriggerEnter2D(contact);
            if (report.phase == Phase::Stay) component.OnTriggerStay2D(contact);
            if (report.phase == Phase::Exit) component.OnTriggerExit2D(contact);
        } else {
            if (report.phase == Phase::Enter) component.OnCollisionEnter2D(contact);
            if (report.phase == Phase::Stay) component.OnCollisionStay2D(contact);
            if (report.phase == Phase::Exit) component.OnCollisionExit2D(contact);
        }
    };
    auto deliverTo = [&](GameObject& object) {
        components.assign(object.Components().begin(), object.Components().end());
        for (auto& component : components)
            if (!component->IsDestroyed() && component->IsActiveAndEnabled()) Guarded([&] { call(*component); });
        components.clear();
    };
    deliverTo(own->Object());
    if (bodyObject && bodyObject != &own->Object()) deliverTo(*bodyObject);
    _components = std::move(components);
}
