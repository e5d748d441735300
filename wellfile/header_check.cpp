/*
 * Turns a header record and facts about the log's files into either an empty string or one refusal
 * message. headerProblem checks the byte count first, then the depth range, and formats the depths
 * it reports with headerDepthText.
 */
#include "wellfile/header_check.h"

#include <cmath>

#include "wellfile/curve_file.h"
#include "wellfile/numbers.h"
#include "wellfile/wellfile.h"

namespace vt::wellfile {

std::string headerDepthText(double v) {
    // NaN and infinities get words here, so generalNumber only ever sees finite values.
    if (std::isnan(v)) return "not a number";
    if (std::isinf(v)) return v > 0 ? "infinite" : "minus infinite";
    return generalNumber(v, 7);
}

std::string headerProblem(const HeaderRecord& h, const HeaderFacts& facts) {
    const std::string name = facts.header.filename().string();
    // Checked before any depth, so a short header file gets its own message instead of one about
    // the depth range.
    if (facts.headerBytes < HeaderRecord::kSize)
        return "The header file " + name + " is damaged: it holds " +
               integerText(std::int64_t(facts.headerBytes)) + " bytes of its " +
               integerText(std::int64_t(HeaderRecord::kSize)) + ". The log is not opened.";
    const double S = h.startDepth(), E = h.stopDepth();
    std::string why;
    std::int64_t steps = 0;
    // The first failing test wins; steps is computed only once both depths are finite,
    // non-negative and in order.
    if (!std::isfinite(S) || !std::isfinite(E))
        why = "a depth is not a finite number";
    else if (S < 0)
        why = "the start depth is above zero";
    else if (E < S)
        why = "the stop depth is above the start depth";
    else if (steps = depthStepCount(S, E, facts.step); steps > kMaxCreateSteps)
        why = "the range has more than " + integerText(kMaxCreateSteps) + " depth steps";
    else if (facts.heldSteps > 0 && steps > facts.heldSteps + 1)
        why = "the log's files hold " + integerText(facts.heldSteps) + " depth steps, the range " +
              integerText(steps);
    if (why.empty()) return {};
    return "The header of " + name + " is damaged (" + why + "): start depth " + headerDepthText(S) +
           ", stop depth " + headerDepthText(E) + ", scale 1:" + integerText(h.scale()) +
           ". The log is not opened.";
}

} // namespace vt::wellfile
