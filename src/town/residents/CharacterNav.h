#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "town/residents/CharacterNavPoint.h"
#include "town/residents/MapCharacter.h"

// Walks the town's residents over the way points among its children, once a frame: each from a spot near
// one point to a spot near a linked one, stopping now and then for a while.
class CharacterNav : public engine::Component {
public:
    struct Settings {
        int32_t moveCountForIdle = 2;
        float baseIdleTime = 8;
        float idleProbabilityBase = 0.5f;
        float idleProbabilityAdd = 0.1f;
        engine::Ref<CharacterNavPoint> primaryNavigator;
    };
    // Way points that belong to a place of the town, by the id of the location played there.
    struct MapPosition {
        int32_t spotId = 0;
        engine::Ref<CharacterNavPoint> navigator;
    };

    // One walking resident.
    class Behavior {
    public:
        Behavior(MapCharacter& character, CharacterNavPoint& first, const Settings& settings);

        void UpdateMove(float deltaTime);

        bool IsIdle() const { return _idleTime > 0; }
        float IdleTime() const { return _idleTime; }
        int32_t MoveCount() const { return _moveCount; }
        int32_t CharacterId() const { return _characterId; }
        CharacterNavPoint* NavPoint() const { return _navPoint.Get(); }
        CharacterNavPoint* PastNavPoint() const { return _pastNavPoint.Get(); }
        engine::Vector3 CurrentPosition() const { return _currentPosition; }
        engine::Vector3 TargetPosition() const { return _targetPosition; }

        static constexpr float ArrivalSquared = 0.1f;
        static constexpr float IdleSpread = 0.2f;

    private:
        void SetNavigator(CharacterNavPoint* point);
        void TurnToTarget();
        // Whether the resident stops here: never until it has taken more targets than the count, then
        // ever more likely with each one.
        bool DrawStop() const;

        engine::Ref<MapCharacter> _character;
        engine::Ref<CharacterNavPoint> _navPoint;
        engine::Ref<CharacterNavPoint> _pastNavPoint;
        engine::Vector3 _currentPosition;
        engine::Vector3 _targetPosition;
        float _idleTime = 0;
        int32_t _moveCount = 0;
        int32_t _characterId = 0;
        int32_t MoveCountForIdle;
        float BaseIdleTime;
        float IdleProbabilityBase;
        float IdleProbabilityAdd;
    };

    CharacterNav() = default;
    CharacterNav(Settings settings, std::vector<MapPosition> mapPositions)
        : _settings(settings), _mapPositions(std::move(mapPositions)) {}

    // Starts at one of the location's way points, else at a random starting point.
    void Add(MapCharacter& character, int32_t spotId);
    void Add(MapCharacter& character, bool setPrimary);
    // A resident already walking is not added again.
    void Add(MapCharacter& character, CharacterNavPoint& firstNavigator);
    std::vector<CharacterNavPoint*> GetInitialNavigators(int32_t spotId) const;

    const std::vector<std::unique_ptr<Behavior>>& MovingCharacters() const { return _movingCharacters; }
    const std::vector<engine::Ref<CharacterNavPoint>>& NavPoints() const { return _navPoints; }

protected:
    void Awake() override;
    void Update() override;

private:
    CharacterNavPoint* RandomNavPoint() const;

    Settings _settings;
    std::vector<MapPosition> _mapPositions;
    std::vector<std::unique_ptr<Behavior>> _movingCharacters;
    std::vector<engine::Ref<CharacterNavPoint>> _navPoints;
};
