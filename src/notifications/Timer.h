#pragma once
// A duration in seconds, minutes and hours. The three-part constructor carries overflowing seconds into
// minutes and overflowing minutes into hours; a timer read from content is kept as authored. The
// delay is the sum of the parts either way.

class Fields;

namespace Orvo::Helper {

class Timer {
public:
    Timer() = default;
    Timer(int seconds, int minutes, int hours);

    int Seconds() const { return seconds; }
    int Minutes() const { return minutes; }
    int Hours() const { return hours; }
    // seconds + 60 * minutes + 3600 * hours, held to the int range.
    int GetSeconds() const;

    // "seconds", "minutes", "hours"; a missing part is 0.
    void Reflect(Fields& f);

private:
    int seconds = 0;
    int minutes = 0;
    int hours = 0;
};

}  // namespace Orvo::Helper
