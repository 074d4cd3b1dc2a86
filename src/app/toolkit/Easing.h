#pragma once

namespace Nimbel::Common {

// Easing curves from a progress t in 0..1 to an eased value, in single precision. They do not clamp t.
// Each in-out curve changes formula at t = 0.5.
class Easing {
public:
    struct Quadratic {
        static float In(float t);
        static float Out(float t);
        static float InOut(float t);
    };
    struct Cubic {
        static float In(float t);
        static float Out(float t);
        static float InOut(float t);
    };
    struct Quartic {
        static float In(float t);
        static float Out(float t);
        static float InOut(float t);
    };
    struct Sine {
        static float In(float t);
        static float Out(float t);
        static float InOut(float t);
    };
    struct Circle {
        static float In(float t);
        static float Out(float t);
        static float InOut(float t);
    };
    struct Exponential {
        static float In(float t);
        static float Out(float t);
        static float InOut(float t);
    };
    struct Elastic {
        static float In(float t);
        static float Out(float t);
        static float InOut(float t);
    };
    struct Back {
        static float In(float t);
        static float Out(float t);
        static float InOut(float t);
    };
    // Four parabolic arcs, each touching 1 where the next begins.
    struct Bounce {
        static float In(float t);
        static float Out(float t);
        static float InOut(float t);
    };
};

}  // namespace Nimbel::Common
