#include "game/screens/tap_calibration.h"

#include <algorithm>
#include <cmath>

namespace ZorvatGameplay {
namespace {

// A tap further than this from the others' median is a slip, not a latency.
constexpr double kMinOutlierDistance = 0.030;

double Median(double* first, double* last) {
    const std::ptrdiff_t n = last - first;
    std::sort(first, last);
    return n % 2 ? first[n / 2] : (first[n / 2 - 1] + first[n / 2]) / 2;
}

}  // namespace

TapCalibration::TapCalibration(double bpm, double firstBeat)
    : period_(60.0 / std::max(bpm, 1.0)), firstBeat_(firstBeat) {}

void TapCalibration::Tap(double songTime) {
    if (Done()) return;
    const double beat = std::max(std::round((songTime - firstBeat_) / period_), 0.0);
    lateness_[count_++] = songTime - BeatTime(static_cast<int>(beat));
}

std::optional<int> TapCalibration::OffsetMs() const {
    if (!Done()) return std::nullopt;
    std::array<double, kBeats> taps = lateness_;
    const double median = Median(taps.begin(), taps.end());
    std::array<double, kBeats> distance{};
    for (int i = 0; i < kBeats; ++i) distance[i] = std::abs(taps[i] - median);
    std::array<double, kBeats> sorted = distance;
    // Three median absolute deviations, but never so tight that ordinary jitter counts as a slip.
    const double limit = std::max(3 * Median(sorted.begin(), sorted.end()), kMinOutlierDistance);
    double* kept = taps.begin();
    for (int i = 0; i < kBeats; ++i)
        if (distance[i] <= limit) *kept++ = taps[i];
    return static_cast<int>(std::lround(Median(taps.begin(), kept) * 1000));
}

}  // namespace ZorvatGameplay
