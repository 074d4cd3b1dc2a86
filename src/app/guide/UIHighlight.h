#pragma once

#include <array>

#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/ui/Image.h"
#include "engine/ui/MeshEffect.h"
#include "engine/ui/VertexHelper.h"
#include "engine/world/Sprite.h"

// Turns a sliced window sprite into a full-screen dimming frame: the sprite's edge strips stretch out to
// 5000 units from the window's centre, the border stays sliced, and the sprite's clear centre is the window.
class UIHighlight final : public engine::MeshEffect {
public:
    // The image on this object, looked up on first use.
    engine::Image* Image();
    void Init();
    // Places the window's centre at the world position and gives it the size; the mesh follows.
    void SetSize(engine::Vector2 position, engine::Vector2 size);

    void ModifyMesh(engine::VertexHelper& mesh) override;
    void GenerateSlicedPolygon(engine::VertexHelper& mesh, const engine::Sprite& sprite,
                               engine::Image& image);

private:
    engine::Ref<engine::Image> _image;
    std::array<engine::Vector3, 12> _vertexPos{};
    std::array<engine::Vector3, 12> _vertexUV{};
    bool _init = false;
};
