/*
 * Plays tweens on one timeline by giving each a start time and moving it from the sequence's own
 * position. Append, Join and the other building calls pass through Timeline, which refuses a
 * sequence that has started or ended; tweens then join through Adopt, which takes them over from
 * the manager. After that the manager moves the sequence alone, and Evaluate passes the time on to
 * the members.
 */
#include "engine/tween/Sequence.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "engine/tween/TweenManager.h"

namespace engine {

namespace {

class SequenceCore final : public detail::TweenCore {
public:
    struct Member {
        std::shared_ptr<detail::TweenCore> tween;
        double start;
    };

    double Duration() const override { return end; }
    bool IsSequence() const override { return true; }

    std::vector<Member> members;
    double end = 0;
    double lastStart = 0;

protected:
    void Evaluate(double progress) override {
        // Members keep their own curves; the sequence's time runs straight.
        double position = progress * end;
        // Members run in the order they were added, and one not yet due gets a negative position,
        // which GoTo ignores beyond marking it advanced. A completion may kill the sequence, so
        // the state is checked before each member.
        for (size_t i = 0; i < members.size() && state == State::Playing; ++i) {
            members[i].tween->GoTo(position - members[i].start);
        }
    }
    void OnKilled() override {
        for (auto& member : members) member.tween->Kill(false);
    }
};

// A member that does nothing over time and runs its completion where it stands.
class CallbackCore final : public detail::TweenCore {
public:
    double Duration() const override { return 0; }

protected:
    void Evaluate(double) override {}
};

SequenceCore& Timeline(const std::shared_ptr<detail::TweenCore>& core) {
    auto& sequence = static_cast<SequenceCore&>(*core);
    if (sequence.advanced || !sequence.IsActive())
        throw std::logic_error("a sequence that has started cannot change");
    return sequence;
}

void Adopt(SequenceCore& sequence, const std::shared_ptr<detail::TweenCore>& member, double start) {
    if (member.get() == &sequence) throw std::invalid_argument("a sequence cannot hold itself");
    if (member->owned) throw std::logic_error("the tween already belongs to a sequence");
    if (member->advanced || !member->IsActive())
        throw std::logic_error("only a tween that has not moved can join a sequence");
    if (member->IsInfinite()) throw std::invalid_argument("a tween without end cannot join a sequence");
    // From here Advance skips the tween, but its entry in the manager stays, so KillAll still
    // finds it.
    member->owned = true;
    sequence.members.push_back({member, start});
    // The length is read once, so delay and loops must be set before joining.
    sequence.end = std::max(sequence.end, start + member->TotalDuration());
}

}  // namespace

Sequence Sequence::Create() {
    auto core = std::make_shared<SequenceCore>();
    TweenManager::Instance().Add(core);
    return Sequence(std::move(core));
}

Sequence& Sequence::Append(const Tween& tween) {
    SequenceCore& sequence = Timeline(Core());
    double start = sequence.end;
    Adopt(sequence, tween.Core(), start);
    // Set only after Adopt has accepted the tween. Intervals and callbacks leave it alone, so a
    // later Join still sits beside this one.
    sequence.lastStart = start;
    return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
    SequenceCore& sequence = Timeline(Core());
    Adopt(sequence, tween.Core(), sequence.lastStart);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    SequenceCore& sequence = Timeline(Core());
    sequence.end += std::max(0.0f, seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    SequenceCore& sequence = Timeline(Core());
    auto core = std::make_shared<CallbackCore>();
    core->onComplete = std::move(callback);
    TweenManager::Instance().Add(core);
    Adopt(sequence, core, sequence.end);
    return *this;
}

}  // namespace engine
