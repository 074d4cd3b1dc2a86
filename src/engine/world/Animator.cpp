/*
 * Steps a one-layer state machine over a shared controller. SetTrigger and Play only record what
 * was asked; Step applies it later and changes state at most once per call, trying a pending play
 * first, then trigger transitions, then, once the clock has advanced, exit-time transitions.
 * Enabled animators sit in one shared list through which the frame system calls Step with the
 * frame's delta time. States and triggers are matched by hash, and a process-wide table keeps the
 * text behind each hash for the trigger log.
 */
#include "engine/world/Animator.h"

#include <algorithm>
#include <stdexcept>
#include <unordered_map>

#include "engine/core/ComponentList.h"

namespace engine {

namespace {

// Animators that step each frame, in the order they were enabled.
ComponentList<Animator>& Running() {
    static auto& running = ComponentList<Animator>::Create(
        FrameSystem::Animators,
        [](Animator& animator, const Time& time) { animator.Step(time.DeltaTime()); });
    return running;
}

// Names seen by StringToHash, so that triggers set by hash can be logged by name.
std::unordered_map<int32_t, std::string>& HashNames() {
    static std::unordered_map<int32_t, std::string> names;
    return names;
}

std::string NameOf(int32_t hash) {
    // A hash that was never computed here from text has no entry and is shown as its signed
    // number, for example "#-5".
    auto it = HashNames().find(hash);
    if (it != HashNames().end()) return it->second;
    std::string unnamed = "#";
    unnamed += std::to_string(hash);
    return unnamed;
}

}  // namespace

bool AnimatorStateInfo::IsName(std::string_view name) const {
    int32_t hash = Animator::StringToHash(name);
    return hash == shortNameHash || hash == fullPathHash;
}

int32_t Animator::StringToHash(std::string_view name) {
    // FNV-1a: stable across runs and platforms, so ids can be kept in static tables.
    uint32_t h = 2166136261u;
    for (char c : name) {
        h ^= static_cast<uint8_t>(c);
        h *= 16777619u;
    }
    auto hash = static_cast<int32_t>(h);
    // try_emplace keeps the first name stored for a hash, so a second name with the same hash
    // would be logged under the first one's text.
    HashNames().try_emplace(hash, name);
    return hash;
}

Animator::~Animator() {
    // The running list outlives single animators and must not keep one that is gone. OnDisable may
    // already have removed it.
    Running().Remove(*this);
}

void Animator::OnEnable() {
    Running().Add(*this);
}

void Animator::OnDisable() {
    Running().Remove(*this);
}

void Animator::SetRuntimeAnimatorController(std::shared_ptr<const AnimatorController> controller) {
    if (controller == _controller) return;
    _controller = std::move(controller);
    _triggers.clear();
    // A pending play holds an index into the old controller's states, which could name a different
    // state, or none, in the new one.
    _pendingPlay.reset();
    if (_controller) Enter(_controller->DefaultState(), 0);
}

void Animator::SetTrigger(std::string_view name) {
    SetTrigger(StringToHash(name));
}

namespace {
bool g_keepTriggerLogs = false;
}  // namespace

void Animator::KeepTriggerLogs(bool keep) {
    g_keepTriggerLogs = keep;
}

void Animator::SetTrigger(int32_t hash) {
    if (g_keepTriggerLogs) _triggerLog.push_back(NameOf(hash));
    // A trigger already waiting is not stored again, so setting it twice before a step still pays
    // for one transition.
    if (!_controller || !_controller->HasTrigger(hash) || IsTriggerSet(hash)) return;
    _triggers.push_back(hash);
}

void Animator::ResetTrigger(int32_t hash) {
    std::erase(_triggers, hash);
}

bool Animator::IsTriggerSet(int32_t hash) const {
    return std::find(_triggers.begin(), _triggers.end(), hash) != _triggers.end();
}

void Animator::Play(std::string_view stateName, int32_t layer, float normalizedTime) {
    Play(StringToHash(stateName), layer, normalizedTime);
}

void Animator::Play(int32_t stateHash, int32_t layer, float normalizedTime) {
    // Negative layers pass, which is what lets the default of -1 through.
    if (layer > 0) throw std::out_of_range("the animator has one layer");
    if (!_controller) return;
    int32_t state = _controller->FindState(stateHash);
    if (state < 0) return;
    // Only the latest request survives: a second Play before the next step replaces this one,
    // while an unknown state leaves it in place.
    _pendingPlay = PendingPlay{state, normalizedTime};
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int32_t layer) const {
    if (layer != 0) throw std::out_of_range("the animator has one layer");
    AnimatorStateInfo info;
    if (!_controller) return info;
    const auto& compiled = _controller->States()[_state];
    info.fullPathHash = compiled.fullPathHash;
    info.shortNameHash = compiled.shortNameHash;
    info.normalizedTime = static_cast<float>(_normalizedTime);
    info.length = compiled.state.length;
    info.loop = compiled.state.loop;
    info.speed = compiled.state.speed;
    return info;
}

void Animator::Enter(size_t state, double normalizedTime) {
    _state = state;
    _normalizedTime = normalizedTime;
    // Entering a once state at 1.5 puts it at its end, 1; a looping state keeps 1.5.
    if (!_controller->States()[state].state.loop) _normalizedTime = std::clamp(_normalizedTime, 0.0, 1.0);
}

void Animator::Step(float deltaTime) {
    if (!_controller) return;
    if (_pendingPlay) {
        Enter(static_cast<size_t>(_pendingPlay->state), _pendingPlay->normalizedTime);
        _pendingPlay.reset();
        // The entering step adds no time, so the requested time can be read exactly. Triggers stay
        // set for the next step.
        return;
    }
    // A trigger transition enters its state at the start, to play from the next step on.
    for (const auto& t : _controller->Transitions()) {
        // The controller's order decides between several transitions that fit: the first one wins.
        if (!t.trigger || (t.from >= 0 && static_cast<size_t>(t.from) != _state)) continue;
        if (!IsTriggerSet(*t.trigger)) continue;
        // A trigger that comes before the exit time is not used up; it stays set and is tried
        // again at the next step.
        if (t.exitTime && _normalizedTime < *t.exitTime) continue;
        ResetTrigger(*t.trigger);
        Enter(static_cast<size_t>(t.to), 0);
        return;
    }

    const AnimatorState& state = _controller->States()[_state].state;
    // With a delta of 0.1 s and both speeds at 1, a 0.5 s state moves on by 0.1 / 0.5 = 0.2.
    double rate = static_cast<double>(deltaTime) * _speed * state.speed;
    if (state.length > 0) {
        _normalizedTime += rate / state.length;
    } else if (rate != 0) {
        // A state without length is over as soon as it plays.
        _normalizedTime = rate > 0 ? 1 : 0;
    }
    // A negative speed plays backwards and stops at the start.
    _normalizedTime = std::max(_normalizedTime, 0.0);
    if (!state.loop) _normalizedTime = std::min(_normalizedTime, 1.0);

    for (const auto& t : _controller->Transitions()) {
        if (t.trigger || (t.from >= 0 && static_cast<size_t>(t.from) != _state)) continue;
        // The exit time is read unchecked because the controller's constructor refuses a
        // transition with neither trigger nor exit time. It is compared with the total time, not
        // the position within a cycle, so 1.2 in a looping state has passed an exit time of 0.5.
        // Time beyond the exit is dropped, as the next state starts at 0.
        if (_normalizedTime < *t.exitTime) continue;
        Enter(static_cast<size_t>(t.to), 0);
        return;
    }
}

}  // namespace engine
