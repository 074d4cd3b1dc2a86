/*
 * Checks the easing curves as plain function pointers held in tables. One test runs all of them
 * through their two ends, one compares chosen points with values worked out by hand, and one pins
 * the coefficients of the bounce arcs. A new curve needs a row in kCurves and a new count in the
 * assertion beside it.
 */
#include "app/toolkit/Easing.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Nimbel::Common {
namespace {

using Curve = float (*)(float);

// Pairs a curve with the name that a failure prints, since a function pointer alone would not tell
// which curve broke.
struct Named {
    const char* name;
    Curve curve;
};

const Named kCurves[] = {
    {"Quadratic.In", Easing::Quadratic::In},
    {"Quadratic.Out", Easing::Quadratic::Out},
    {"Quadratic.InOut", Easing::Quadratic::InOut},
    {"Cubic.In", Easing::Cubic::In},
    {"Cubic.Out", Easing::Cubic::Out},
    {"Cubic.InOut", Easing::Cubic::InOut},
    {"Quartic.In", Easing::Quartic::In},
    {"Quartic.Out", Easing::Quartic::Out},
    {"Quartic.InOut", Easing::Quartic::InOut},
    {"Sine.In", Easing::Sine::In},
    {"Sine.Out", Easing::Sine::Out},
    {"Sine.InOut", Easing::Sine::InOut},
    {"Circle.In", Easing::Circle::In},
    {"Circle.Out", Easing::Circle::Out},
    {"Circle.InOut", Easing::Circle::InOut},
    {"Exponential.In", Easing::Exponential::In},
    {"Exponential.Out", Easing::Exponential::Out},
    {"Exponential.InOut", Easing::Exponential::InOut},
    {"Elastic.In", Easing::Elastic::In},
    {"Elastic.Out", Easing::Elastic::Out},
    {"Elastic.InOut", Easing::Elastic::InOut},
    {"Back.In", Easing::Back::In},
    {"Back.Out", Easing::Back::Out},
    {"Back.InOut", Easing::Back::InOut},
    {"Bounce.In", Easing::Bounce::In},
    {"Bounce.Out", Easing::Bounce::Out},
    {"Bounce.InOut", Easing::Bounce::InOut},
};

TEST(EasingTest, EveryCurveRunsFromZeroToOne) {
    // Stops the build when a row is added or dropped without changing this count.
    static_assert(std::size(kCurves) == 27);
    for (const Named& c : kCurves) {
        SCOPED_TRACE(c.name);
        // Elastic and exponential curves reach their ends only to single-precision rounding.
        EXPECT_NEAR(c.curve(0), 0, 1e-3f);
        EXPECT_NEAR(c.curve(1), 1, 1e-3f);
    }
    // These ends are exact because the curve returns t itself there; without that case In(0) would
    // be 2^-10, which the tolerance of 1e-3 above would still let through on its way to a wrong
    // start.
    EXPECT_EQ(Easing::Exponential::In(0), 0.0f);
    EXPECT_EQ(Easing::Exponential::Out(1), 1.0f);
    EXPECT_EQ(Easing::Exponential::InOut(0), 0.0f);
    EXPECT_EQ(Easing::Exponential::InOut(1), 1.0f);
    // In-out curves are halfway at the middle.
    for (Curve inOut :
         {Easing::Quadratic::InOut, Easing::Cubic::InOut, Easing::Quartic::InOut, Easing::Sine::InOut,
          Easing::Circle::InOut, Easing::Bounce::InOut, Easing::Back::InOut}) {
        // t = 0.5 takes the upper formula, so this checks that the upper half starts where the
        // lower one should end.
        EXPECT_NEAR(inOut(0.5f), 0.5f, 1e-6f);
    }
}

TEST(EasingTest, PointValuesOfTheCurves) {
    struct Case {
        Curve curve;
        float t;
        float expected;
    };
    // The expected values follow from the formulas: Exponential.In at 0.5 is 2^-5 = 0.03125 and
    // Exponential.Out is 1 less that, while Quadratic.InOut at 0.25 is 2 * 0.0625 = 0.125.
    const Case cases[] = {
        {Easing::Back::In, 0.5f, -0.375f},  // dips below zero before it rises
        {Easing::Back::Out, 0.5f, 1.375f},
        {Easing::Quadratic::Out, 0.5f, 0.75f},
        {Easing::Quadratic::InOut, 0.25f, 0.125f},
        {Easing::Quadratic::InOut, 0.75f, 0.875f},
        {Easing::Cubic::InOut, 0.75f, 0.9375f},
        {Easing::Quartic::Out, 0.5f, 0.9375f},
        {Easing::Quartic::InOut, 0.25f, 0.03125f},
        {Easing::Sine::Out, 0.5f, std::sqrt(0.5f)},
        {Easing::Circle::Out, 0.5f, std::sqrt(0.75f)},
        {Easing::Exponential::In, 0.5f, 0.03125f},
        {Easing::Exponential::Out, 0.5f, 0.96875f},
        {Easing::Bounce::Out, 4 / 11.0f, 1},  // where the first two arcs meet
        {Easing::Bounce::Out, 0.25f, 121 * 0.0625f / 16},
        {Easing::Bounce::In, 1 - 4 / 11.0f, 0},
    };
    for (const Case& c : cases) {
        // The rows carry no name, so t is what a failure has to identify them.
        SCOPED_TRACE(c.t);
        EXPECT_NEAR(c.curve(c.t), c.expected, 2e-6f);
    }
}

TEST(EasingTest, BounceArcsUseTheSinglePrecisionConstants) {
    auto arc = [](float a, float b, float c, float t) { return a * t * t + b * t + c; };
    struct Case {
        float t;
        float a, b, c;
    };
    // Each of the last three arcs is tested at its lower bound and once inside. The coefficients
    // are the fractions of the code as decimals, such as 363 / 40 = 9.075.
    const Case cases[] = {
        {0.36363637f, 9.075f, -9.9f, 3.4f},  // the first bound belongs to the second arc
        {0.5f, 9.075f, -9.9f, 3.4f},
        {0.72727275f, 12.066482f, -19.635458f, 8.898061f},
        {0.8f, 12.066482f, -19.635458f, 8.898061f},
        {0.9f, 10.8f, -20.52f, 10.72f},
        {0.95f, 10.8f, -20.52f, 10.72f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t);
        EXPECT_FLOAT_EQ(Easing::Bounce::Out(c.t), arc(c.a, c.b, c.c, c.t));
    }
    // Ties the decimal bounds in the rows above to the quotients that the curve compares with.
    EXPECT_FLOAT_EQ(4 / 11.0f, 0.36363637f);
    EXPECT_FLOAT_EQ(8 / 11.0f, 0.72727275f);
}

}  // namespace
}  // namespace Nimbel::Common
