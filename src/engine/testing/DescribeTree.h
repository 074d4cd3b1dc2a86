#pragma once

#include <ostream>
#include <string>

namespace engine {
class GameObject;
}

namespace engine::testing {

// An object tree as indented text, one object a line, two spaces a level, children in order:
//   Name [inactive] rect=(x, y, w, h) text="..." sprite=name colour=(r, g, b, a) order=n interactable=yes
// Only what the object has is written: the rectangle (its minimum corner in the parent's space and its
// size, before the object's own scale) for a RectTransform, text for a Text, sprite for an Image or a
// SpriteRenderer that shows one, colour for a graphic or a sprite renderer, the sorting order (and a layer
// other than the default) for a canvas or a renderer, the flag of a selectable control. Numbers are rounded
// to two decimals, so the text is stable enough to compare with a stored copy.
void DescribeTree(const GameObject& root, std::ostream& out);
std::string DescribeTree(const GameObject& root);
// Every root of the active scene, then of the kept objects: what a test's screen holds.
std::string DescribeScreen();
// "Root/Child/Leaf" up to the object's root.
std::string PathOf(const GameObject& object);

}  // namespace engine::testing
