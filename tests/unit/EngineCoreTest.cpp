// The engine core through its frame loop: callback order, waits, cancellation, cloning, loading, clicks.

#include "platform/AsyncEvent.h"
#include "platform/BackgroundJobs.h"
#include "platform/ComponentRegistry.h"
#include "platform/ContentError.h"
#include "platform/Engine.h"
#include "platform/Fields.h"
#include "platform/Log.h"
#include "platform/SceneLoader.h"
#include "platform/Time.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string_view>

namespace {

constexpr float kFrame = 1.f / 60.f;

// Points at the running fixture's event list. TearDown clears it before the fixture's members are
// destroyed, so a Recorder called back while the engine is torn down writes nothing.
std::vector<std::string>* g_events = nullptr;

// Writes "label:callback" to g_events for each callback it gets, so a test can compare the order
// of calls as plain text. The reflected fields are the ones scene JSON can set by name; the two
// Refs give the cloning test something to remap.
class Recorder : public Component {
public:
    std::string label = "r";
    Ref<GameObject> target;
    Ref<Recorder> peer;
    void Reflect(Fields& f) override {
        f("label", label);
        f("target", target);
        f("peer", peer);
    }
    void Awake() override { Log("awake"); }
    void Start() override { Log("start"); }
    void FixedUpdate() override { Log("fixed"); }
    void Update() override { Log("update"); }
    void OnEnable() override { Log("enable"); }
    void OnDisable() override { Log("disable"); }
    void OnDestroy() override { Log("destroy"); }

private:
    void Log(const std::string& what) {
        if (g_events) g_events->push_back(label + ":" + what);
    }
};

class CoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The tests that build objects from JSON name the component by this string; SceneLoader
        // reports a type it does not know as an error.
        ComponentRegistry::Register<Recorder>("Recorder");
        g_events = &events;
    }
    void TearDown() override { g_events = nullptr; }
    void Frames(int count, float dt = kFrame) {
        for (int i = 0; i < count; ++i) engine.Frame(dt);
    }
    // The events so far that end in `suffix` (":update", ":start"), in order; every event is cleared.
    std::vector<std::string> TakeEvents(std::string_view suffix) {
        std::vector<std::string> seen;
        for (const std::string& e : events)
            if (e.ends_with(suffix)) seen.push_back(e);
        // Drops the events that did not match as well, so the next call sees only what happened
        // after this one.
        events.clear();
        return seen;
    }
    std::vector<std::string> events;
    Engine engine;
};

TEST_F(CoreTest, CallbacksRunInFrameOrder) {
    GameObject* object = engine.CreateObject("A");
    object->AddComponent<Recorder>();
    // A fixed step is 0.02 s, so a frame of that length runs exactly one of them and the expected
    // list holds a single "r:fixed".
    Frames(1, 0.02f);
    EXPECT_EQ(events, (std::vector<std::string>{"r:awake", "r:enable", "r:start", "r:fixed", "r:update"}));
    events.clear();
    object->SetActive(false);
    Frames(1, 0.02f);
    object->SetActive(true);
    engine.Destroy(object);
    // SetActive calls back at once, and switching the object on again brings no second awake or
    // start. Destroy only marks the object: its callbacks wait for the next frame, so nothing of
    // them shows here yet.
    EXPECT_EQ(events, (std::vector<std::string>{"r:disable", "r:enable"}));
    Frames(1, 0.02f);
    EXPECT_EQ(events.back(), "r:destroy");
    EXPECT_TRUE(Ref<GameObject>(nullptr) == nullptr);
}

// Destroys its target's object in its own Update, and adds an updating component to its object once.
class Destroyer : public Component {
public:
    GameObject* target = nullptr;
    void Update() override {
        if (target) GetEngine()->DestroyImmediate(target);
        // The pointer is raw and its object is gone now, so it is cleared before another Update
        // could use it.
        target = nullptr;
        if (!added) Object().AddComponent<Recorder>()->label = "late";
        added = true;
    }
    bool added = false;
};

TEST_F(CoreTest, UpdatesSkipWhatWasDestroyedEarlierInTheLoopAndTakeUpWhatJoinedInTheNextFrame) {
    GameObject* first = engine.CreateObject("First");
    first->AddComponent<Recorder>()->label = "first";
    auto* destroyer = engine.CreateObject("Destroyer")->AddComponent<Destroyer>();
    // Made after the destroyer, so its Update would come later in the same loop. Made before it,
    // the object would already have updated by the time it is destroyed.
    GameObject* doomed = engine.CreateObject("Doomed");
    doomed->AddComponent<Recorder>()->label = "doomed";
    destroyer->target = doomed;
    Frames(1, 0.02f);
    auto updated = [&](const std::string& label) {
        return std::count(events.begin(), events.end(), label + ":update");
    };
    EXPECT_EQ(updated("first"), 1);
    EXPECT_EQ(updated("doomed"), 0);  // destroyed by an earlier component's Update in the same loop
    EXPECT_EQ(updated("late"), 0);    // added during the loop: starts and updates from the next frame
    events.clear();
    Frames(1, 0.02f);
    EXPECT_EQ(updated("first"), 1);
    EXPECT_EQ(updated("late"), 1);
}

// Takes the fixed step only; its subclass takes the frame's update too.
class StepLogger : public Component {
public:
    // Writes without the null check Recorder has, so frames with this component may run only while
    // the fixture has set g_events.
    void FixedUpdate() override { g_events->push_back(Object().Name() + ":fixed"); }
};
class StepAndFrameLogger : public StepLogger {
public:
    void Update() override { g_events->push_back(Object().Name() + ":update"); }
};

TEST_F(CoreTest, APhaseOneComponentLeftEmptyIsSkippedForItsTypeOnlyAndForThatPhaseOnly) {
    // Once a StepLogger has run the base Update, the loop knows the type leaves it empty.
    engine.CreateObject("A")->AddComponent<StepLogger>();
    Frames(1, 0.02f);
    ASSERT_EQ(events, std::vector<std::string>{"A:fixed"});
    // Made afterwards, waiting inactive: the same type, and a subclass that fills the phase in.
    GameObject* later = engine.CreateObject("B");
    // Switched off before the components are added, so neither B nor C takes part in a phase until
    // the object is switched on below.
    later->SetActive(false);
    later->AddComponent<StepLogger>();
    GameObject* child = engine.CreateObject("C", later);
    child->AddComponent<StepAndFrameLogger>();
    // Frames pass while B and C wait; whatever the loop learns about StepLogger in that time must
    // not stick to them.
    Frames(2, 0.02f);
    events.clear();
    later->SetActive(true);
    Frames(1, 0.02f);
    // B still gets its fixed step although its type is skipped in Update, and C gets its update
    // although its base class is skipped there.
    EXPECT_EQ(events, (std::vector<std::string>{"A:fixed", "B:fixed", "C:fixed", "C:update"}));
}

// Leaves the Update phase on every update it gets.
class Sleeper : public Component {
public:
    void Update() override {
        if (g_events) g_events->push_back("sleeper:update");
        // Called from inside the Update that is running, so one wake is good for one call.
        SleepInUpdate();
    }
};

TEST_F(CoreTest, AComponentSleepingInTheUpdatePhaseIsCalledAgainOnceWokenInCreationOrder) {
    engine.CreateObject("First")->AddComponent<Recorder>()->label = "first";
    auto* sleeper = engine.CreateObject("Sleeper")->AddComponent<Sleeper>();
    engine.CreateObject("Last")->AddComponent<Recorder>()->label = "last";
    auto updates = [&] { return TakeEvents(":update"); };
    const std::vector<std::string> all{"first:update", "sleeper:update", "last:update"};
    const std::vector<std::string> awake{"first:update", "last:update"};
    Frames(1, 0.02f);
    EXPECT_EQ(updates(), all);
    Frames(2, 0.02f);
    // Two frames passed, so the two components still awake appear twice and the sleeper not at
    // all.
    EXPECT_EQ(updates(), (std::vector<std::string>{awake[0], awake[1], awake[0], awake[1]}));
    sleeper->WakeUpdate();
    Frames(1, 0.02f);
    EXPECT_EQ(updates(), all) << "woken: in its place among the others";
    Frames(1, 0.02f);
    EXPECT_EQ(updates(), awake);
    // Woken while disabled, it is called from its enabling on.
    sleeper->WakeUpdate();
    // The component is disabled before a frame could use the wake. The wake must not be lost: the
    // frame while disabled shows no call, the first one after enabling does.
    sleeper->SetEnabled(false);
    Frames(1, 0.02f);
    EXPECT_EQ(updates(), awake);
    sleeper->SetEnabled(true);
    Frames(1, 0.02f);
    EXPECT_EQ(updates(), all);
}

// The world position without any remembered answer: the parent chain applied level by level.
Vec3 PositionThroughTheChain(const GameObject& object) {
    const GameObject* parent = object.Parent();
    if (!parent) return object.LocalPosition();
    // Only x and y go through the parent's turn and scale; z is a plain sum up the chain. With the
    // start values of the next test the child's z is 0.25 + 0.5 + 0 = 0.75.
    return {parent->TransformPoint(object.LocalPosition().xy()),
            object.LocalPosition().z + PositionThroughTheChain(*parent).z};
}

TEST_F(CoreTest, AWorldPositionFollowsEveryChangeUpItsParentChain) {
    struct Case {
        const char* change;
        // Gets all three objects, of which a case changes one. The child itself is never touched,
        // so a new answer can come only from noticing a change above it.
        std::function<void(GameObject& grandparent, GameObject& parent, GameObject& elsewhere)> apply;
    };
    const Case cases[] = {
        {"grandparent moved",
         [](GameObject& g, GameObject&, GameObject&) {
             // The grandparent goes from (1, 2, 0) to (3, -2, 1), so the child has to shift by (2,
             // -4, 1) and its z becomes 1.75.
             g.SetLocalPosition({3, -2, 1});
         }},
        {"grandparent scaled",
         [](GameObject& g, GameObject&, GameObject&) {
             g.SetLocalScale({2, 0.5f, 1});
         }},
        {"parent turned",
         [](GameObject&, GameObject& p, GameObject&) {
             p.SetLocalEulerAngles({0, 0, 30});
         }},
        {"parent put elsewhere in the world",
         [](GameObject&, GameObject& p, GameObject&) {
             p.SetPosition({7, 7, 0});
         }},
        {"parent moved under another object",
         [](GameObject&, GameObject& p, GameObject& e) { p.SetParent(&e, false); }},
        {"parent made a root", [](GameObject&, GameObject& p, GameObject&) { p.SetParent(nullptr, false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        GameObject* grandparent = engine.CreateObject("Grandparent");
        grandparent->SetLocalPosition({1, 2, 0});
        grandparent->SetLocalEulerAngles({0, 0, 90});
        GameObject* parent = engine.CreateObject("Parent", grandparent);
        parent->SetLocalPosition({0, 1, 0.5f});
        GameObject* child = engine.CreateObject("Child", parent);
        // The child stands two units off its parent. At the parent's own origin, the case that
        // only turns the parent would leave it in place and the inequality below would fail.
        child->SetLocalPosition({2, 0, 0.25f});
        GameObject* elsewhere = engine.CreateObject("Elsewhere");
        elsewhere->SetLocalPosition({-5, 4, 2});
        // Asked once first, so that a remembered answer exists to go stale.
        const Vec3 before = child->Position();
        ASSERT_EQ(before, PositionThroughTheChain(*child));
        child->WatchPlacement();
        // The count belongs to the class and not to one object, so it is compared with an earlier
        // reading and never with a fixed number.
        const uint64_t watchedBefore = GameObject::WatchedPlacementChanges();
        c.apply(*grandparent, *parent, *elsewhere);
        EXPECT_NE(child->Position(), before);
        EXPECT_EQ(child->Position(), PositionThroughTheChain(*child));
        EXPECT_NE(GameObject::WatchedPlacementChanges(), watchedBefore);
        for (GameObject* o : {grandparent, parent, child, elsewhere}) engine.DestroyImmediate(o);
    }
}

// The watched count stays put for everything that cannot move a watched object: watches follow their
// objects to other parents and leave with an unwatch or the object's destruction.
TEST_F(CoreTest, TheWatchedPlacementCountMovesOnlyForObjectsAboveAWatch) {
    GameObject* parent = engine.CreateObject("Parent");
    GameObject* child = engine.CreateObject("Child", parent);
    GameObject* sibling = engine.CreateObject("Sibling", parent);
    GameObject* elsewhere = engine.CreateObject("Elsewhere");
    child->WatchPlacement();
    // Watches add up: two are set here, so it takes two unwatches further down to end them.
    child->WatchPlacement();
    // Shifts the object by one unit, so its position really changes on every call, and tells
    // whether the watched count noticed. The shifts add up over the test, which does no harm as
    // only the count is looked at.
    auto moves = [](GameObject* object) {
        const uint64_t before = GameObject::WatchedPlacementChanges();
        object->SetLocalPosition(object->LocalPosition() + Vec3{1, 0, 0});
        return GameObject::WatchedPlacementChanges() != before;
    };
    EXPECT_TRUE(moves(parent));
    EXPECT_FALSE(moves(sibling));
    EXPECT_FALSE(moves(elsewhere));

    child->SetParent(elsewhere);
    // The old parent has nothing watched below it any more, while the new one has taken over both
    // watches.
    EXPECT_FALSE(moves(parent));
    EXPECT_TRUE(moves(elsewhere));

    child->UnwatchPlacement();
    EXPECT_TRUE(moves(elsewhere));  // one of the two watches is left
    child->UnwatchPlacement();
    EXPECT_FALSE(moves(elsewhere));
    EXPECT_FALSE(moves(child));

    child->WatchPlacement();
    // The watch is still set when the child goes. Were it left behind on the parent, moving that
    // parent would keep counting for an object that no longer exists.
    engine.DestroyImmediate(child);
    EXPECT_FALSE(moves(elsewhere));
    for (GameObject* o : {parent, elsewhere}) engine.DestroyImmediate(o);
}

// An object put somewhere by world position remembers where it ended up: the answer must be the one its
// chain gives (rounding and all) and must still follow the chain when a parent changes afterwards.
TEST_F(CoreTest, AnObjectPutSomewhereAnswersAsItsChainSaysAndFollowsItsParentsAfterwards) {
    struct Case {
        const char* parents;
        Vec3 grandparentPosition, grandparentEuler, grandparentScale, parentPosition;
    };
    const Case cases[] = {
        {"not moved", {}, {}, {1, 1, 1}, {}},
        {"moved only", {1.1f, -2.3f, 0.7f}, {}, {1, 1, 1}, {0.3f, 0.9f, -0.2f}},
        {"turned and scaled", {1, 2, 0}, {0, 0, 33}, {2, 0.5f, 1}, {0, 1, 0.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.parents);
        GameObject* grandparent = engine.CreateObject("Grandparent");
        grandparent->SetLocalPosition(c.grandparentPosition);
        grandparent->SetLocalEulerAngles(c.grandparentEuler);
        grandparent->SetLocalScale(c.grandparentScale);
        GameObject* parent = engine.CreateObject("Parent", grandparent);
        parent->SetLocalPosition(c.parentPosition);
        GameObject* child = engine.CreateObject("Child", parent);
        // The last position comes twice: putting the object where it already is must give the same
        // answer as getting it there.
        for (Vec3 world : {Vec3{0.1f, 0.2f, 0.3f}, Vec3{-3.7f, 5.9f, 0}, Vec3{-3.7f, 5.9f, 0}}) {
            child->SetPosition(world);
            EXPECT_EQ(child->Position(), PositionThroughTheChain(*child));
            // The world position is turned into a local one and back, which may round under a
            // turned and scaled parent. So the result has to be near what was asked for, but equal
            // to what the chain gives.
            EXPECT_NEAR(child->Position().x, world.x, 1e-5f);
            EXPECT_NEAR(child->Position().y, world.y, 1e-5f);
        }
        const Vec3 before = child->Position();
        grandparent->SetLocalPosition(c.grandparentPosition + Vec3{1, 0, 0.5f});
        // The position remembered from SetPosition must be dropped now: the grandparent's z rose
        // by 0.5, and the child's has to rise with it.
        EXPECT_NE(child->Position(), before);
        EXPECT_EQ(child->Position(), PositionThroughTheChain(*child));
        parent->SetLocalEulerAngles({0, 0, 90});
        EXPECT_EQ(child->Position(), PositionThroughTheChain(*child));
        engine.DestroyImmediate(grandparent);
    }
}

TEST_F(CoreTest, FixedStepsFollowGameTimeAndAreBounded) {
    GameObject* object = engine.CreateObject("A");
    object->AddComponent<Recorder>();
    auto fixedCount = [&] { return std::count(events.begin(), events.end(), "r:fixed"); };
    Frames(50, 0.01f);  // 0.5 s of game time
    // 0.5 s in steps of 0.02 s are 25 steps, one in every two of these frames.
    EXPECT_EQ(fixedCount(), 25);
    events.clear();
    Frames(1, 10.f);  // a long hitch runs a bounded number of steps
    // Without the bound, 10 s would be 500 steps in a single frame.
    EXPECT_EQ(fixedCount(), Engine::MaxStepsPerFrame);
}

// Notes the frame in which the wait ended. The int is held by reference while the task runs on its
// own after Forget, so it must live until then.
Task<void> WaitThenMark(float ms, int& frameSeen) {
    co_await Delay(ms);
    frameSeen = Time::FrameCount();
}

TEST_F(CoreTest, DelayCountsScaledGameTime) {
    int normal = 0, slow = 0;
    WaitThenMark(500, normal).Forget();
    Frames(40);
    engine.SetTimeScale(0.5f);
    int startFrame = Time::FrameCount();
    WaitThenMark(500, slow).Forget();
    Frames(80);
    EXPECT_EQ(normal, 30);  // registered in frame 0, counted from frame 1: 30 frames of 1/60 s
    // At half speed a frame counts 1/120 s, so 0.5 s takes 60 frames. The start is subtracted
    // because 40 frames had already run when this wait began.
    EXPECT_EQ(slow - startFrame, 60);
}

// The condition never holds, so only the token can end the wait. Two things show the end: Flag's
// destructor runs when the body is left, by cancellation too, and the guard, taken by value, is
// held until the coroutine frame itself is freed.
Task<void> WaitForever(CancellationToken token, bool& ended, std::shared_ptr<int> guard) {
    struct Flag {
        bool& ended;
        ~Flag() { ended = true; }
    } flag{ended};
    co_await WaitUntil([] { return false; }, token);
    (void)guard;
}

TEST_F(CoreTest, DestroyingTheOwnerCancelsItsWaitingTask) {
    GameObject* object = engine.CreateObject("Owner");
    Recorder* owner = object->AddComponent<Recorder>();
    bool ended = false;
    auto guard = std::make_shared<int>(1);
    WaitForever(owner->DestroyToken(), ended, guard).Forget();
    Frames(3);
    EXPECT_FALSE(ended);
    // Shows that the task really is registered, so that the zero after the destruction means
    // something.
    EXPECT_EQ(engine.GetScheduler().WaitingCount(), 1);
    engine.Destroy(object);
    Frames(2);
    EXPECT_TRUE(ended);
    EXPECT_EQ(guard.use_count(), 1);  // the coroutine frame is gone
    EXPECT_EQ(engine.GetScheduler().WaitingCount(), 0);
    EXPECT_EQ(engine.GetScheduler().DetachedCount(), 0);
}

Task<int> Answer() {
    co_await NextFrame();
    co_return 42;
}
// Throws only after a wait, when the caller has long moved on. After Forget no one awaits the
// task, so the error has nowhere to go but the log.
Task<void> Fails() {
    co_await NextFrame();
    throw std::runtime_error("broken step");
}

TEST_F(CoreTest, AwaitedTasksPassResultsAndForgottenErrorsAreLogged) {
    LogCapture log;
    int result = 0;
    // The lambda takes the result as a parameter instead of capturing it. Captures live in the
    // lambda object, which is gone at the end of this statement, while parameters are kept in the
    // coroutine frame until it resumes.
    [](int& out) -> Task<void> { out = co_await Answer(); }(result).Forget();
    Fails().Forget();
    Frames(2);
    EXPECT_EQ(result, 42);
    EXPECT_EQ(log.Count("[error] broken step"), 1);
}

TEST_F(CoreTest, WaitUntilTimesOut) {
    bool timedOut = false;
    [](bool& out) -> Task<void> {
        try {
            // The empty token never cancels, so the 100 ms limit is the only way out of this wait.
            co_await WaitUntil([] { return false; }, {}, 100);
        } catch (const TimeoutError&) {
            out = true;
        }
    }(timedOut)
                         .Forget();
    // Five frames are about 83 ms, still short of the limit.
    Frames(5);
    EXPECT_FALSE(timedOut);
    Frames(1);  // 6 frames of 1/60 s are the 100 ms
    EXPECT_TRUE(timedOut);
}

TEST_F(CoreTest, CloneRemapsInnerReferencesAndKeepsOuterOnes) {
    nlohmann::json stage = {
        {"name", "Stage"},
        {"components", {{{"type", "Recorder"}, {"label", "root"}, {"target", "@Hand"}, {"peer", "@Hand#Recorder"}}}},
        {"children", {{{"name", "Hand"}, {"components", {{{"type", "Recorder"}, {"label", "hand"}}}}}}}};
    auto built = SceneLoader::BuildTemplate(stage, "stage.json");
    engine.AddTree(built, engine.AssetScene(), nullptr);
    GameObject* outside = engine.CreateObject("Outside");
    // Replaces the "@Hand" reference from the JSON. The peer still points inside the template, so
    // the copy has one reference of each kind.
    built->GetComponent<Recorder>()->target = outside;  // a reference that leaves the template

    GameObject* copy = engine.Instantiate(*built);
    auto* recorder = copy->GetComponent<Recorder>();
    EXPECT_EQ(recorder->target.Get(), outside);
    // The peer must lead to the copy's own Hand. Still pointing at the template's, the copy would
    // act on an object that all later copies share.
    EXPECT_EQ(recorder->peer.Get(), copy->Find("Hand")->GetComponent<Recorder>());
    EXPECT_NE(recorder->peer.Get(), built->Find("Hand")->GetComponent<Recorder>());
    // The template waits inactive in the asset scene; its copy must not take that state over.
    EXPECT_TRUE(copy->ActiveInHierarchy());
    EXPECT_FALSE(built->ActiveInHierarchy());
    engine.DestroyImmediate(copy);
    EXPECT_FALSE(Ref<Recorder>(recorder));
}

TEST_F(CoreTest, BadContentNamesFileObjectAndField) {
    struct Case {
        nlohmann::json components;
        std::string expected;
    };
    // The expected texts run from file to object to component and field, then the problem. Each
    // case has one fault, so the message cannot be about another.
    std::vector<Case> cases = {
        {{{{"type", "Recorder"}, {"peer", "@Missing#Recorder"}}}, "bad.json: Stage: Recorder.peer: dangling reference"},
        {{{{"type", "Recorder"}, {"label", 3}}}, "bad.json: Stage: Recorder.label: expected a text"},
        {{{{"type", "Recorder"}, {"speed", 3}}}, "bad.json: Stage: Recorder.speed: unknown field"},
        {{{{"type", "Nope"}}}, "bad.json: Stage: unknown component type \"Nope\""},
        {{{{"type", "Recorder"}, {"target", "@@id:1"}}}, "bad.json: Stage: Recorder.target: dangling reference"},
    };
    for (const auto& c : cases) {
        nlohmann::json stage = {{"name", "Stage"}, {"components", c.components}};
        try {
            SceneLoader::BuildTemplate(stage, "bad.json");
            // Reached only when the bad content was accepted without an error; without this line
            // such a case would pass silently.
            ADD_FAILURE() << "no error for " << c.expected;
        } catch (const ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
        }
    }
}

TEST_F(CoreTest, ClicksDuringTheHandlersWaitAreDropped) {
    GameObject* object = engine.CreateObject("Button");
    Recorder* owner = object->AddComponent<Recorder>();
    AsyncEvent<> clicks;
    int handled = 0;
    ForEachAwait(
        clicks,
        [&]() -> Task<void> {
            ++handled;
            // The handler lasts as long as this wait: 250 ms, or 15 frames of 1/60 s. The token
            // ends it early if the button's object is destroyed.
            co_await Delay(250, owner->DestroyToken());
        },
        owner->DestroyToken())
        .Forget();
    clicks.Emit();
    Frames(1);
    EXPECT_EQ(handled, 1);
    clicks.Emit();
    clicks.Emit();
    Frames(20);  // still inside the 250 ms
    // The handler's 15 frames are over by now and the loop is listening again. Had the two clicks
    // been queued, the count would have risen.
    EXPECT_EQ(handled, 1);
    clicks.Emit();
    Frames(2);
    EXPECT_EQ(handled, 2);
}

TEST_F(CoreTest, TweensEaseLoopAndCanBeAwaited) {
    GameObject* object = engine.CreateObject("Moving");
    Tween move = Tweens::Move(*object, {2, 0, 0}, 0.5f).SetEase(Ease::Linear);
    bool done = false;
    [](Tween t, bool& out) -> Task<void> {
        co_await t;
        out = true;
    }(move, done)
                                  .Forget();
    Frames(15);
    // Half of the 0.5 s has passed, and with linear easing that is half of the way from 0 to 2.
    EXPECT_NEAR(object->Position().x, 1.0f, 1e-3);
    Frames(15);
    EXPECT_NEAR(object->Position().x, 2.0f, 1e-5);
    // The object has arrived, but the task awaiting the tween is resumed a frame later.
    EXPECT_FALSE(done);
    Frames(1);
    EXPECT_TRUE(done);

    // Each loop takes 15 frames: the first scales from 1 to 2, the second runs back to 1, and then
    // the tween is over.
    Tween yoyo = Tweens::Scale(*object, 2.f, 0.25f).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo);
    Frames(15);
    EXPECT_NEAR(object->LocalScale().x, 2.f, 1e-3);
    Frames(15);
    EXPECT_NEAR(object->LocalScale().x, 1.f, 1e-3);
    EXPECT_FALSE(yoyo.IsActive());

    object->SetEulerAngles({0, 0, 170});
    Tweens::Rotate(*object, {0, 0, -170}, 0.2f).SetEase(Ease::Linear);
    Frames(6);
    // From 170 to -170 degrees is 20 degrees through 180. After 6 of the 12 frames it is halfway;
    // the long way round would be passing 0 here.
    EXPECT_NEAR(Math::WrapAngle(object->EulerAngles().z), 180.f, 0.5f);  // the short way, through 180

    Tween killed = Tweens::Move(*object, {5, 0, 0}, 1.f);
    Frames(3);
    killed.Kill();
    // Read after Kill, so what is checked is that nothing moves the object from then on.
    float x = object->Position().x;
    Frames(3);
    EXPECT_EQ(object->Position().x, x);
}

TEST_F(CoreTest, AComponentWaitingForItsObjectToStartKeepsItsPlaceAmongTheStarts) {
    auto starts = [&] { return TakeEvents(":start"); };
    GameObject* waiting = engine.CreateObject("Waiting");
    waiting->AddComponent<Recorder>()->label = "waiting";
    GameObject* gone = engine.CreateObject("Gone");
    gone->AddComponent<Recorder>()->label = "gone";
    waiting->SetActive(false);  // enabled, then inactive before its first start
    gone->SetActive(false);
    Frames(3, 0.02f);
    // The components are awake but have not started. Taking the events also clears the awake,
    // enable and disable entries.
    EXPECT_EQ(starts(), std::vector<std::string>{});
    engine.Destroy(gone);  // freed while it waits
    // Frames run with the destroyed component's place in the queue gone; its start must never be
    // called, and the other one must keep its place.
    Frames(2, 0.02f);

    // Enabled after it, but started after it too: the waiting one queued first.
    engine.CreateObject("Later")->AddComponent<Recorder>()->label = "later";
    waiting->SetActive(true);
    Frames(1, 0.02f);
    EXPECT_EQ(starts(), (std::vector<std::string>{"waiting:start", "later:start"}));
}

// Marks the points of the frame it takes: the first and the last a system gets.
class FrameMarker : public EngineSystem {
public:
    explicit FrameMarker(std::string name) : _name(std::move(name)) {}
    void PollInput() override { g_events->push_back(_name + ":poll"); }
    void Render() override { g_events->push_back(_name + ":render"); }

private:
    std::string _name;
};

// The text is taken by value because the coroutine outlives the call that started it.
Task<void> LogNextFrame(std::string what) {
    co_await NextFrame();
    g_events->push_back(what);
}

// In one fixed step, starts everything the frame loop runs only while there is some of it to run.
class Kicker : public Component {
public:
    GameObject* sleeping = nullptr;
    GameObject* doomed = nullptr;
    BackgroundJobs* jobs = nullptr;
    void FixedUpdate() override {
        // Set by the test when the kick is due and cleared at the end of it, so the fixed steps
        // before and after do nothing.
        if (!sleeping) return;
        g_events->push_back("kick");
        sleeping->SetActive(true);
        // Shorter than the 0.02 s frame, so the tween ends in the frame that started it.
        Tweens::DelayedCall(0.01f, [] { g_events->push_back("tween done"); });
        LogNextFrame("wait resumed").Forget();
        // Takes effect near the end of the frame, so the doomed object still gets its update
        // first.
        GetEngine()->Destroy(doomed);
        jobs->Start(GetEngine(), [] { g_events->push_back("job"); });
        // Added in the middle of a frame, the system has missed that frame's polling but still
        // gets its rendering.
        GetEngine()->AddSystem(std::make_unique<FrameMarker>("late"));
        sleeping = nullptr;
    }
};

TEST_F(CoreTest, WhatAFixedStepStartsInAQuietFrameRunsAtItsUsualPoint) {
    // On the frame loop the job has a fixed place among the events; on a thread its entry could
    // land anywhere.
    engine.SetBackgroundJobsOnFrameLoop(true);
    BackgroundJobs jobs;
    engine.AddSystem(std::make_unique<FrameMarker>("marker"));
    GameObject* sleeping = engine.CreateObject("Sleeping");
    sleeping->SetActive(false);
    sleeping->AddComponent<Recorder>()->label = "woken";
    GameObject* doomed = engine.CreateObject("Doomed");
    doomed->AddComponent<Recorder>()->label = "doomed";
    auto* kicker = engine.CreateObject("Kicker")->AddComponent<Kicker>();
    Frames(3, 0.02f);  // nothing waits, starts, runs or goes any more
    events.clear();

    kicker->sleeping = sleeping;
    kicker->doomed = doomed;
    kicker->jobs = &jobs;
    Frames(1, 0.02f);
    // The woken object is enabled inside the kick, then starts and updates in the same frame, but
    // takes its first fixed step in the next one. The job and the wait are absent, as both need
    // another frame.
    EXPECT_EQ(events, (std::vector<std::string>{"marker:poll", "doomed:fixed", "kick", "woken:enable", "woken:start",
                                                "woken:update", "doomed:update", "tween done", "doomed:disable",
                                                "doomed:destroy", "marker:render", "late:render"}));
    events.clear();
    Frames(1, 0.02f);
    // The job runs before input is polled, and the waiting task resumes after the updates.
    EXPECT_EQ(events, (std::vector<std::string>{"job", "marker:poll", "late:poll", "woken:fixed", "woken:update",
                                                "wait resumed", "marker:render", "late:render"}));
}

}  // namespace

namespace {

// Records when it is destroyed, and whether the first foundation system was still there at that moment.
class TeardownProbe : public EngineSystem {
public:
    TeardownProbe(std::string name, std::vector<std::string>& log) : _name(std::move(name)), _log(log) {}
    // Defined further down: it looks up FirstFoundation, which derives from this class and so
    // cannot be complete yet.
    ~TeardownProbe() override;

private:
    std::string _name;
    // Written to from the destructor, so the list must outlive the engine that owns the probe.
    std::vector<std::string>& _log;
};

// A type of its own, so that a lookup by type finds this one system and not the other probes.
class FirstFoundation : public TeardownProbe {
    using TeardownProbe::TeardownProbe;
};

TeardownProbe::~TeardownProbe() {
    // The engine is checked first, as a probe may be destroyed without belonging to one.
    bool foundationAlive = GetEngine() && GetEngine()->GetSystem<FirstFoundation>();
    _log.push_back(_name + (foundationAlive ? " (foundation alive)" : ""));
}

}  // namespace

// The foundation (settings, save.db) is there for every other system from its constructor to its
// destructor: the others go first, in the order they were added, then the foundation, newest first.
TEST(EngineSystemsTest, FoundationSystemsComeFirstAndGoLast) {
    std::vector<std::string> log;
    {
        Engine engine;
        engine.AddFoundationSystem(std::make_unique<FirstFoundation>("settings", log));
        engine.AddFoundationSystem(std::make_unique<TeardownProbe>("save", log));
        engine.AddSystem(std::make_unique<TeardownProbe>("input", log));
        engine.AddSystem(std::make_unique<TeardownProbe>("services", log));
        // Ordinary systems are already there, so a foundation system can no longer come before
        // them and is refused.
        EXPECT_THROW(engine.AddFoundationSystem(std::make_unique<TeardownProbe>("late", log)), std::logic_error);
        log.clear();  // the refused one was destroyed at once
    }
    // The last entry has no suffix: while the first foundation system is being destroyed, the
    // lookup no longer finds it.
    EXPECT_EQ(log, (std::vector<std::string>{"input (foundation alive)", "services (foundation alive)",
                                             "save (foundation alive)", "settings"}));
}
