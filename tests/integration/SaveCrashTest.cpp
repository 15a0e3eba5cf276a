#include "game/ScoreManager.h"
#include "platform/Log.h"
#include "support/SaveDbTest.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <random>

namespace {

constexpr int kKills = 60;

void SetAll(ScoreManager& score, int n) {
    score.TotalScore = n;
    score.StageLv = n;
    score.PlayedStageLv = n;
    score.InterstitialCount = n;
    score.RewardCount = n;
    score.Vibration = n;
    score.Sound = n;
    score.RoomStatus = n;
}

// The child: carries on from the stored progress and reports every Save that has returned.
[[noreturn]] void RunWriter(SaveDatabase& save, const std::string& dataDir, int reportFd) {
    try {
        save.Open(dataDir);
        ScoreManager score;
        score.Load();
        const int first = score.StageLv + 1;
        for (int n = first; n < first + 100000; ++n) {
            SetAll(score, n);
            score.Save();
            if (write(reportFd, &n, sizeof n) != sizeof n) _exit(3);
        }
        _exit(0);
    } catch (...) {
        _exit(2);
    }
}

// Starts a writer, kills it `delay` after its first returned Save, and returns the last Save it reported.
// Waiting for the first report keeps a busy machine (slow fsync) from turning every kill into a kill
// before any write, which would prove nothing.
int WriteAndKill(SaveDatabase& save, const std::string& dataDir, std::chrono::microseconds delay) {
    int fds[2];
    if (pipe(fds) != 0) throw std::runtime_error("pipe failed");
    pid_t pid = fork();
    if (pid < 0) throw std::runtime_error("fork failed");
    if (pid == 0) {
        close(fds[0]);
        RunWriter(save, dataDir, fds[1]);
    }
    close(fds[1]);
    int last = 0, n = 0;
    if (read(fds[0], &n, sizeof n) == sizeof n) last = n;
    usleep(static_cast<useconds_t>(delay.count()));
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status)) << "the writer ended by itself with status " << status;
    while (read(fds[0], &n, sizeof n) == sizeof n) last = n;
    close(fds[0]);
    return last;
}

class SaveCrashTest : public SaveDbTest {};

TEST_F(SaveCrashTest, KilledWritersNeverLoseAReturnedSaveNorDamageTheFile) {
    unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delayUs(500, 20000);
    save.Close();

    int lastReturned = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        lastReturned =
            std::max(lastReturned, WriteAndKill(save, folder.Path(), std::chrono::microseconds(delayUs(random))));

        LogCapture log;
        save.Open(folder.Path());
        ASSERT_EQ(Db().IntegrityCheck(), "ok");
        ScoreManager loaded;
        loaded.Load();
        save.Close();
        EXPECT_TRUE(log.Lines().empty()) << ::testing::PrintToString(log.Lines());
        // A kill between two entries of one Save leaves some of them newer; none may fall behind.
        for (int value : {loaded.TotalScore, loaded.StageLv, loaded.PlayedStageLv, loaded.InterstitialCount,
                          loaded.RewardCount, loaded.Vibration, loaded.Sound, loaded.RoomStatus})
            ASSERT_GE(value, lastReturned);
    }
    // Otherwise the kills all came before the first write and proved nothing.
    EXPECT_GT(lastReturned, kKills);
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
        EXPECT_EQ(entry.path().filename().string().find("corrupt"), std::string::npos);
}

}  // namespace
