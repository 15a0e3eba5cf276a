#include "notifications/Timer.h"

#include "platform/Fields.h"

#include <algorithm>
#include <limits>

namespace Orvo::Helper {

Timer::Timer(int seconds, int minutes, int hours) : seconds(seconds), minutes(minutes), hours(hours) {
    if (this->seconds >= 60) {
        this->minutes += this->seconds / 60;
        this->seconds %= 60;
    }
    if (this->minutes >= 60) {
        this->hours += this->minutes / 60;
        this->minutes %= 60;
    }
}

// Content may put any int in each part, so the sum is taken wide and saturates instead of overflowing.
int Timer::GetSeconds() const {
    const long long total = seconds + 60LL * minutes + 3600LL * hours;
    return static_cast<int>(
        std::clamp<long long>(total, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

void Timer::Reflect(Fields& f) {
    f("seconds", seconds);
    f("minutes", minutes);
    f("hours", hours);
}

}  // namespace Orvo::Helper
