// The sizes the program asked the window manager for, and the answers that come back: an
// answer to an earlier request is told apart from the answer to the last one and from a new size.
#include <QSize>

#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/CaseNames.h"
#include "ui/SizeRequests.h"

namespace quorlane::test {
namespace {

using Answer = SizeRequests::Answer;

// One step: a size asked for, or a size from the window system and what it is taken for.
struct Step {
    double atMs;
    bool asked;
    QSize size;
    Answer expected = Answer::None;  // for a size from the window system
};

struct RequestsCase {
    const char* name;
    std::vector<Step> steps;
    bool waitingAtEnd;
};

void PrintTo(const RequestsCase& c, std::ostream* os) {
    *os << c.name;
}

Step ask(double atMs, QSize size) {
    return {atMs, true, size};
}
Step comes(double atMs, QSize size, Answer expected) {
    return {atMs, false, size, expected};
}

const RequestsCase kCases[] = {
    {"a pass's two sizes answered in order",
     {ask(0, {575, 451}), ask(1, {868, 451}), comes(5, {575, 451}, Answer::Earlier),
      comes(6, {868, 451}, Answer::Last)},
     false},
    // A window manager that skips to the last request answers all of them at once.
    {"the last answered first answers all",
     {ask(0, {575, 451}), ask(1, {868, 451}), comes(5, {868, 451}, Answer::Last)},
     false},
    // Sizes from a drag that the window manager had queued before the program's request.
    {"sizes from outside before the answer",
     {ask(0, {868, 451}), comes(3, {700, 400}, Answer::None), comes(4, {720, 410}, Answer::None),
      comes(8, {868, 451}, Answer::Last)},
     false},
    // A scaled desktop rounds sizes by a pixel.
    {"a pixel off is the same size",
     {ask(0, {868, 451}), comes(4, {867, 452}, Answer::Last)},
     false},
    {"two pixels off is another size",
     {ask(0, {868, 451}), comes(4, {866, 451}, Answer::None)},
     true},
    // An answer that comes after the wait is over is a size like any other.
    {"a request unanswered for 2 s is forgotten",
     {ask(0, {868, 451}), comes(2000, {868, 451}, Answer::None)},
     false},
    {"an answer just before 2 s is an answer",
     {ask(0, {868, 451}), comes(1999, {868, 451}, Answer::Last)},
     false},
    // The same size asked again later: the answer is the later request's, and an earlier answer
    // that differs waits for it.
    {"asked again after another size",
     {ask(0, {868, 451}), ask(1, {575, 339}), ask(2, {868, 451}),
      comes(5, {575, 339}, Answer::Earlier), comes(6, {868, 451}, Answer::Last)},
     false},
    {"nothing asked", {comes(0, {868, 451}, Answer::None)}, false},
};

class SizeRequestsTest : public ::testing::TestWithParam<RequestsCase> {};

TEST_P(SizeRequestsTest, AnswersAreToldApartFromNewSizes) {
    const RequestsCase& c = GetParam();
    SizeRequests requests;
    double last = 0.0;
    for (const Step& step : c.steps) {
        last = step.atMs;
        if (step.asked) {
            requests.asked(step.size, step.atMs);
            EXPECT_TRUE(requests.waiting(step.atMs));
            EXPECT_EQ(requests.last(step.atMs), step.size);
        } else {
            EXPECT_EQ(requests.answer(step.size, step.atMs), step.expected)
                << step.size.width() << "x" << step.size.height() << " at " << step.atMs;
        }
    }
    EXPECT_EQ(requests.waiting(last), c.waitingAtEnd);
    EXPECT_EQ(requests.last(last).isValid(), c.waitingAtEnd);
}

INSTANTIATE_TEST_SUITE_P(Cases, SizeRequestsTest, ::testing::ValuesIn(kCases), CaseName());

// A window manager that never answers does not make the list grow without end, and after the
// wait nothing is waited for any more.
TEST(SizeRequests, UnansweredRequestsAreBoundedAndForgotten) {
    SizeRequests requests;
    const auto size = [](int i) { return QSize(600 + 3 * (i % 300), 400); };
    for (int i = 0; i < 10000; ++i) requests.asked(size(i), i * 0.1);
    EXPECT_TRUE(requests.waiting(1000.0));
    // The oldest are dropped: the first sizes are no answer any more, the last ones are.
    EXPECT_EQ(requests.answer(size(0), 1000.0), Answer::None);
    EXPECT_EQ(requests.answer(size(9999), 1000.0), Answer::Last);
    requests.asked(QSize(700, 400), 1000.0);
    EXPECT_FALSE(requests.waiting(3000.0));
    requests.asked(QSize(700, 400), 3000.0);
    requests.clear();
    EXPECT_FALSE(requests.waiting(3000.0));
}

}  // namespace
}  // namespace quorlane::test
