/*
 * Walks the residents between linked way points. Add picks a starting point and creates a Behavior
 * for the character, and Update then moves each one by the frame's time. On arrival a Behavior
 * draws its next target from the point it has reached and may stop to idle, more likely the more
 * moves it has made since its last stop.
 */
#include "town/residents/CharacterNav.h"

#include <algorithm>
#include <cmath>

#include "app/toolkit/LootBox.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Random.h"

namespace {

// Two equal places give the zero vector, which avoids dividing by a zero length. Height in z plays
// no part.
engine::Vector3 FlatDirection(engine::Vector3 from, engine::Vector3 to) {
    const engine::Vector3 offset{to.x - from.x, to.y - from.y, 0};
    const float length = offset.Magnitude();
    return length > 0 ? offset * (1.0f / length) : engine::Vector3{};
}

}  // namespace

CharacterNav::Behavior::Behavior(MapCharacter& character, CharacterNavPoint& first, const Settings& settings)
    : _character(character),
      _characterId(character.CharacterId),
      MoveCountForIdle(settings.moveCountForIdle),
      BaseIdleTime(settings.baseIdleTime),
      IdleProbabilityBase(settings.idleProbabilityBase),
      IdleProbabilityAdd(settings.idleProbabilityAdd) {
    _currentPosition = first.GetRandomWalkingPoint();
    character.GetGameObject().GetTransform().SetPosition(_currentPosition);
    // The first target is drawn with no past point, so even a one-way start may lead anywhere.
    SetNavigator(first.GetLinkedNavigator(nullptr));
    character.Move();
    TurnToTarget();
}

// The old target becomes the past point before it is replaced, so the next draw knows where the
// walker came from. A null point still counts as a move but keeps the old target position.
void CharacterNav::Behavior::SetNavigator(CharacterNavPoint* point) {
    _pastNavPoint = _navPoint;
    _navPoint = point;
    ++_moveCount;
    if (point) _targetPosition = point->GetRandomWalkingPoint();
}

void CharacterNav::Behavior::TurnToTarget() {
    if (_character) _character->Rotate(FlatDirection(_currentPosition, _targetPosition));
}

// With moveCountForIdle at 3, the first three moves never stop; the fourth stops with the base
// probability, the fifth with base plus one addition, and so on.
bool CharacterNav::Behavior::DrawStop() const {
    const int32_t beyond = _moveCount - MoveCountForIdle;
    if (beyond <= 0) return false;
    return Nimbel::LootBox::Bernoulli(IdleProbabilityBase + IdleProbabilityAdd * static_cast<float>(beyond - 1));
}

void CharacterNav::Behavior::UpdateMove(float deltaTime) {
    if (!_character || !_character->EnableNav()) return;
    if (IsIdle()) {
        _idleTime -= deltaTime;
        // When the pause runs out the character turns and takes its first step in this same call.
        if (_idleTime > 0) return;
        _character->Move();
        TurnToTarget();
    }
    const engine::Vector3 direction = FlatDirection(_currentPosition, _targetPosition);
    const float step = _character->MoveSpeed() * deltaTime;
    _currentPosition.x += direction.x * step;
    _currentPosition.y += direction.y * step;
    _character->GetGameObject().GetTransform().SetPosition(_currentPosition);

    const float dx = _targetPosition.x - _currentPosition.x;
    const float dy = _targetPosition.y - _currentPosition.y;
    if (dx * dx + dy * dy >= ArrivalSquared) return;
    CharacterNavPoint* here = _navPoint.Get();
    // The past point is read as an argument before SetNavigator overwrites it.
    SetNavigator(here ? here->GetLinkedNavigator(_pastNavPoint.Get()) : nullptr);
    if (DrawStop()) {
        // The pause varies evenly around BaseIdleTime by the share IdleSpread. Resetting the count
        // starts a new run without stops, and turning to the new target is left until the pause
        // ends.
        _idleTime = BaseIdleTime * (1 + engine::Random::Range(-IdleSpread, IdleSpread));
        _moveCount = 0;
        _character->Idle();
    } else {
        TurnToTarget();
    }
}

void CharacterNav::Awake() {
    std::vector<CharacterNavPoint*> points;
    GetGameObject().GetComponentsInChildren(points, true);
    for (CharacterNavPoint* point : points) {
        // Excluded points are kept out of the random start only; links from other points can still
        // lead to them.
        if (!point->ExcludeFromInitial()) _navPoints.emplace_back(point);
    }
}

void CharacterNav::Update() {
    const float deltaTime = engine::Engine::Instance().GetTime().DeltaTime();
    for (const auto& behavior : _movingCharacters) behavior->UpdateMove(deltaTime);
}

CharacterNavPoint* CharacterNav::RandomNavPoint() const {
    if (_navPoints.empty()) return nullptr;
    // The size is passed as the upper bound, so the index relies on the integer Range leaving that
    // bound out.
    return _navPoints[static_cast<size_t>(engine::Random::Range(0, static_cast<int32_t>(_navPoints.size())))].Get();
}

std::vector<CharacterNavPoint*> CharacterNav::GetInitialNavigators(int32_t spotId) const {
    std::vector<CharacterNavPoint*> out;
    for (const auto& position : _mapPositions) {
        if (position.spotId == spotId && position.navigator) out.push_back(position.navigator.Get());
    }
    return out;
}

// Several map positions may share a spot, and one of them is drawn. A spot without any falls back
// to a random point, and with no points at all the character isn't added.
void CharacterNav::Add(MapCharacter& character, int32_t spotId) {
    const auto initial = GetInitialNavigators(spotId);
    CharacterNavPoint* first =
        initial.empty() ? RandomNavPoint()
                        : initial[static_cast<size_t>(engine::Random::Range(0, static_cast<int32_t>(initial.size())))];
    if (first) Add(character, *first);
}

void CharacterNav::Add(MapCharacter& character, bool setPrimary) {
    CharacterNavPoint* first = setPrimary ? _settings.primaryNavigator.Get() : RandomNavPoint();
    if (first) Add(character, *first);
}

// A character id walks at most once: a second add is ignored and the first walker keeps its place
// and target.
void CharacterNav::Add(MapCharacter& character, CharacterNavPoint& firstNavigator) {
    const bool walking = std::ranges::any_of(_movingCharacters, [&character](const auto& behavior) {
        return behavior->CharacterId() == character.CharacterId;
    });
    if (walking) return;
    _movingCharacters.push_back(std::make_unique<Behavior>(character, firstNavigator, _settings));
}
