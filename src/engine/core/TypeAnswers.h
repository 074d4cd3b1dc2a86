#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <typeinfo>

namespace engine::detail {

// What is known of each component type that has been asked about, kept by the address of its type_info
// in an open-addressed table. A type is asked once and then stays: two types whose addresses fall on the
// same slot do not keep pushing each other out and asking again at every look-up, which a direct-mapped
// table does. A full table answers the rest without keeping them. The slots are plain data, so a
// thread_local table needs no set-up.
template <class Answer, std::size_t N>
class TypeAnswers {
    static_assert(N >= 2 && (N & (N - 1)) == 0, "a power of two slots");

public:
    // The answer for `type`, asking `ask()` the first time.
    template <class Ask>
    Answer Get(const std::type_info* type, Ask&& ask) {
        const Slot& slot = _slots[SlotOf(type)];
        if (slot.type == type) [[likely]]
            return slot.answer;
        return Probe(type, ask);
    }

private:
    struct Slot {
        const std::type_info* type = nullptr;
        Answer answer{};
    };

    static constexpr int kShift = [] {
        int bits = 0;
        while ((std::size_t{1} << bits) < N) ++bits;
        return 64 - bits;
    }();

    static std::size_t SlotOf(const std::type_info* type) {
        return static_cast<std::size_t>((reinterpret_cast<std::uintptr_t>(type) * 0x9E3779B97F4A7C15ull) >>
                                        kShift);
    }

    template <class Ask>
    [[gnu::noinline]] Answer Probe(const std::type_info* type, Ask& ask) {
        std::size_t at = SlotOf(type);
        for (std::size_t probes = 0; probes < N; ++probes, at = (at + 1) & (N - 1)) {
            if (_slots[at].type == type) return _slots[at].answer;
            if (!_slots[at].type) {
                const Answer answer = ask();
                _slots[at] = {type, answer};
                return answer;
            }
        }
        return ask();
    }

    std::array<Slot, N> _slots{};
};

}  // namespace engine::detail
