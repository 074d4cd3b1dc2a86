/*
 * Turns a tree of game objects into text that tests can compare or print. Walk goes through the
 * tree depth first and calls Line for each object, which asks for one kind of component after
 * another and writes a field for those it finds. All output goes to one stream, so the string
 * versions only wrap a string stream around the same walk. PathOf works the other way, climbing
 * from an object to its root.
 */
#include "engine/testing/DescribeTree.h"

#include <cmath>
#include <cstdio>
#include <sstream>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/world/Renderer.h"
#include "engine/world/SpriteRenderer.h"

namespace engine::testing {

namespace {

// Two decimals at most, no trailing zeros, and never "-0".
std::string Number(float value) {
    // Rounding here sends halves away from zero, so 20.125 becomes 20.13; printf alone, given that
    // exact half, may round to the even digit and print 20.12.
    double rounded = std::round(static_cast<double>(value) * 100) / 100;
    // Negative zero compares equal to 0, so this replaces it with plain zero: -0.001 rounds to -0
    // and would otherwise print as "-0.00".
    if (rounded == 0) rounded = 0;
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%.2f", rounded);
    // A finite number has its point and two decimals here, so stripping zeros stops at the point
    // at the latest: "100.00" becomes "100." and then "100", while "0.50" becomes "0.5".
    std::string text(buffer);
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
    return text;
}

// Escaping line breaks keeps an object on a single line even when its text has several.
void Quoted(std::ostream& out, const std::string& text) {
    out << '"';
    for (char ch : text) {
        switch (ch) {
            case '"':
                out << "\\\"";
                break;
            case '\\':
                out << "\\\\";
                break;
            case '\n':
                out << "\\n";
                break;
            case '\t':
                out << "\\t";
                break;
            default:
                out << ch;
        }
    }
    out << '"';
}

void Colour(std::ostream& out, Color c) {
    out << " colour=(" << Number(c.r) << ", " << Number(c.g) << ", " << Number(c.b) << ", " << Number(c.a)
        << ')';
}

void Order(std::ostream& out, const std::string& layer, int32_t order) {
    out << " order=" << order;
    if (layer != "Default") out << " layer=" << layer;
}

void Line(const GameObject& object, std::ostream& out) {
    out << object.Name();
    if (!object.ActiveSelf()) out << " inactive";
    if (const RectTransform* rect = RectTransform::Of(object)) {
        const Vector3 local = object.GetTransform().LocalPosition();
        const Rect r = rect->GetRect();
        // The rectangle is relative to the object's pivot, so adding the local position moves it
        // into the parent's space: x = -400 with a rectangle starting at -50 gives -450.
        out << " rect=(" << Number(local.x + r.x) << ", " << Number(local.y + r.y) << ", " << Number(r.width)
            << ", " << Number(r.height) << ')';
    }
    if (const auto* text = object.GetComponent<Text>()) {
        out << " text=";
        Quoted(out, text->GetText());
    }
    // Null means no component that could show a sprite; a pointer to an empty sprite means one
    // that shows none. Both write nothing, and a sprite renderer wins over an image.
    const std::shared_ptr<const Sprite>* sprite = nullptr;
    if (const auto* image = object.GetComponent<Image>()) sprite = &image->GetSprite();
    const auto* spriteRenderer = object.GetComponent<SpriteRenderer>();
    if (spriteRenderer) sprite = &spriteRenderer->GetSprite();
    if (sprite && *sprite) out << " sprite=" << (*sprite)->name;
    if (const auto* graphic = object.GetComponent<Graphic>()) {
        Colour(out, graphic->GetColor());
    } else if (spriteRenderer) {
        Colour(out, spriteRenderer->GetColor());
    }
    // A canvas is asked first, so an object with both a canvas and a renderer writes only the
    // canvas's order.
    if (const auto* canvas = object.GetComponent<Canvas>()) {
        Order(out, canvas->SortingLayerName(), canvas->SortingOrder());
    } else if (const auto* renderer = object.GetComponent<Renderer>()) {
        Order(out, renderer->SortingLayerName(), renderer->SortingOrder());
    }
    if (const auto* selectable = object.GetComponent<Selectable>()) {
        out << " interactable=" << (selectable->Interactable() ? "yes" : "no");
    }
    out << '\n';
}

// Inactive children are walked too, and a parent's line comes before those of its children.
void Walk(const GameObject& object, int depth, std::ostream& out) {
    for (int i = 0; i < depth; ++i) out << "  ";
    Line(object, out);
    const Transform& t = object.GetTransform();
    for (size_t i = 0; i < t.ChildCount(); ++i) Walk(t.GetChild(i).GetGameObject(), depth + 1, out);
}

}  // namespace

void DescribeTree(const GameObject& root, std::ostream& out) {
    Walk(root, 0, out);
}

std::string DescribeTree(const GameObject& root) {
    std::ostringstream out;
    DescribeTree(root, out);
    return out.str();
}

std::string DescribeScreen() {
    std::ostringstream out;
    SceneManager& scenes = Engine::Instance().GetScenes();
    for (Scene* scene : {&scenes.ActiveScene(), &scenes.KeptScene()}) {
        for (size_t i = 0; i < scene->RootCount(); ++i) DescribeTree(scene->GetRoot(i), out);
    }
    return out.str();
}

// Names are put in front while climbing, so the root ends up first; siblings of the same name get
// the same path.
std::string PathOf(const GameObject& object) {
    std::string path = object.Name();
    for (const Transform* t = object.GetTransform().Parent(); t; t = t->Parent()) {
        path = t->GetGameObject().Name() + "/" + path;
    }
    return path;
}

}  // namespace engine::testing
