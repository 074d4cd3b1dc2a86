#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "puzzle/StagePrefab.h"

// Stage templates written as data: an object tree in JSON, each object with its name, position and
// components (SpriteRenderer, SpriteMask, PuzzleItem, LevelLayout, StageBackground), children in order.
// Sprites are pictures beside the template, named without extension; their pixel sizes are read from the
// pictures (PNG), 100 pixels a world unit.
namespace StageTemplate {

// The template in the text; null when the text is not such a tree. pictureFolder is the resources
// folder of its pictures ("Tutorial"); a picture that is missing there is an empty sprite of its name.
std::shared_ptr<const StagePrefab> FromJson(std::string name, std::string_view json,
                                            const std::string& pictureFolder);
// The template named name in the shipped resources folder (found in the folder's listing), its pictures
// in the same folder; null when there is none.
std::shared_ptr<const StagePrefab> FromResources(const std::string& folder, const std::string& name);

}  // namespace StageTemplate
