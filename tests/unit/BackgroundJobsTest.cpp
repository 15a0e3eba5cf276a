// Background jobs of an engine that runs them on its frame loop (runs with a fixed frame time): each
// waits for the next frame, jobs run in the order they were started, a job started by a job waits one
// more frame, and an owner that waits for its jobs runs the ones still waiting. An engine in real time
// (the default) runs them on threads.

#include "platform/BackgroundJobs.h"
#include "platform/Engine.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

namespace {

constexpr float kFrame = 1.f / 60.f;

class FrameLoopJobs : public ::testing::Test {
protected:
    void SetUp() override { engine.SetBackgroundJobsOnFrameLoop(true); }
    Engine engine;
};

TEST_F(FrameLoopJobs, JobsRunAtTheNextFrameInStartOrderAndJobsTheyStartWaitAFrameMore) {
    std::vector<std::string> ran;
    BackgroundJobs first;
    BackgroundJobs second;
    first.Start(&engine, [&] { ran.push_back("a"); });
    second.Start(&engine, [&] {
        ran.push_back("b");
        first.Start(&engine, [&] { ran.push_back("c"); });
    });
    first.Start(&engine, [&] { ran.push_back("d"); });
    EXPECT_TRUE(ran.empty()) << "a job never completes within the frame that started it";

    engine.Frame(kFrame);
    EXPECT_EQ(ran, (std::vector<std::string>{"a", "b", "d"}));
    engine.Frame(kFrame);
    EXPECT_EQ(ran, (std::vector<std::string>{"a", "b", "d", "c"}));
}

TEST_F(FrameLoopJobs, WaitingForAnOwnersJobsRunsThemOnceAndAGoneOwnersJobsNeverRun) {
    int runs = 0;
    {
        BackgroundJobs gone;
        gone.Start(&engine, [&] { ++runs; });
    }  // waits for its job: it runs here
    EXPECT_EQ(runs, 1);
    BackgroundJobs owner;
    owner.Start(&engine, [&] { ++runs; });
    owner.WaitAll();
    EXPECT_EQ(runs, 2);
    engine.Frame(kFrame);
    EXPECT_EQ(runs, 2) << "a job run by WaitAll is not run again by the frame loop";
}

TEST(ThreadJobs, WaitAllReturnsOnceEveryThreadRan) {
    Engine realTime;
    std::atomic<int> runs = 0;
    BackgroundJobs owner;
    for (int i = 0; i < 4; ++i) owner.Start(&realTime, [&] { ++runs; });
    owner.Start(nullptr, [&] { ++runs; });  // a service outside any engine
    owner.WaitAll();
    EXPECT_EQ(runs.load(), 5);
}

}  // namespace
