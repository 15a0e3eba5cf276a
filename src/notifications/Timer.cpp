#include "notifications/Timer.h"

#include "platform/Fields.h"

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

int Timer::GetSeconds() const {
    return seconds + 60 * minutes + 3600 * hours;
}

void Timer::Reflect(Fields& f) {
    f("seconds", seconds);
    f("minutes", minutes);
    f("hours", hours);
}

}  // namespace Orvo::Helper
