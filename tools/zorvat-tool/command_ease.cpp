// zorvat-tool ease CURVE T...: eased values of one curve.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/anim/ease.h"
#include "tools/zorvat-tool/command.h"

namespace zorvat::tool {

namespace {

// The number must fill the whole text: "0.5x" stops strtod at the x and is refused. An empty text
// needs its own test, because there strtod stops at the terminator as well. strtod also reads
// "nan" and "inf", so callers check the range.
bool ParseNumber(const std::string& text, double& out) {
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    return !text.empty() && end && *end == '\0';
}

int Ease(const std::vector<std::string>& args) {
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: zorvat-tool ease CURVE T...  (CURVE 0..%d, T from 0 to 1)\n",
                     engine::kLastEase);
        return 2;
    }
    // Ranges first: a NaN or an infinity is never converted.
    double curve = 0;
    // Any comparison with NaN is false, so the negated range test refuses it too. A fraction such
    // as 0.5 differs from its floor, 0, and is refused.
    if (!ParseNumber(args[0], curve) || !(curve >= 0 && curve <= engine::kLastEase) ||
        curve != std::floor(curve)) {
        std::fprintf(stderr, "zorvat-tool ease: '%s' is not a curve number (0..%d)\n", args[0].c_str(),
                     engine::kLastEase);
        return 2;
    }
    const engine::Ease ease = engine::EaseFromNumber(static_cast<int>(curve));
    // Every time is parsed before the first result is printed, so a bad argument leaves standard
    // output empty.
    std::vector<double> times;
    for (std::size_t k = 1; k < args.size(); ++k) {
        double t = 0;
        if (!ParseNumber(args[k], t) || !(t >= 0 && t <= 1)) {
            std::fprintf(stderr, "zorvat-tool ease: '%s' is not a time from 0 to 1\n", args[k].c_str());
            return 2;
        }
        times.push_back(t);
    }
    for (double t : times) std::printf("%.9g\n", engine::EvaluateEase(ease, t));
    return 0;
}

const Command command("ease", "eased values of a curve: ease CURVE T...", Ease);

}  // namespace
}  // namespace zorvat::tool
