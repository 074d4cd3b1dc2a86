#pragma once

namespace Nimbel::Common {

// One lazily made T for the whole process, created on first use (once, even when two threads ask first)
// with T's parameterless constructor.
template <class T>
class SingleInstance {
public:
    static T& Instance() {
        static T instance;
        return instance;
    }
};

}  // namespace Nimbel::Common
