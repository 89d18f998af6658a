/*
 * Builds a bow out of primitive meshes from a table of styles. BuildBow picks a row, sets the grip
 * at the parent's origin, and has Limb run twice, mirrored in y, before adding the string and
 * perhaps a gem. LimbPoint is the one description of the curve: limb pieces, tip ornaments and
 * string all take their places from it, so they stay joined when its shape changes.
 */
#include "game/progression/bow_shape.h"

#include <array>
#include <cmath>
#include <string>

#include "engine/core/scene.h"
#include "engine/math/rotation.h"
#include "engine/render/mesh_renderer.h"

namespace quiver::game {
namespace {

using engine::BuiltinMesh;
using engine::Color;
using engine::Vec3;

// Unpacks red, green and blue from the high byte down and makes the colour opaque: 0x8B5A2B gives
// 139, 90 and 43 over 255, about 0.55, 0.35 and 0.17.
constexpr Color Hex(unsigned rgb) {
    return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f,
            static_cast<float>((rgb >> 8) & 0xFF) / 255.0f, static_cast<float>(rgb & 0xFF) / 255.0f,
            1.0f};
}

enum class Tip { kNone, kSphere, kCone, kCube };

// One row of the table. Lengths are in the parent's local units, so the parent's scale sizes the
// whole bow.
struct BowStyle {
    Color limb;
    Color grip;
    // Worn by the tips and the gem only; the string has a fixed colour of its own.
    Color accent;
    int segments;     // per limb
    float halfSpan;   // grip to tip along y
    float depth;      // how far the tips bend back
    float thickness;  // of the limbs
    bool recurve;     // tips flick forward again
    Tip tip;
    bool gem;  // a jewel on the grip
};

// From plain wood to jewelled: the dearer the bow, the bolder its shape.
constexpr std::array<BowStyle, 15> kStyles{{
    {Hex(0x8B5A2B), Hex(0x5E3A1A), Hex(0xF4EEDD), 2, 2.2f, 0.9f, 0.34f, false, Tip::kNone, false},
    {Hex(0x5FA8A0), Hex(0x6B4423), Hex(0xF4EEDD), 3, 2.3f, 1.0f, 0.30f, false, Tip::kNone, false},
    {Hex(0x4E2E16), Hex(0x2B1A0C), Hex(0xE8C65A), 3, 2.2f, 0.8f, 0.34f, true, Tip::kNone, false},
    {Hex(0x3F7D3A), Hex(0x5E3A1A), Hex(0xD8E8C0), 3, 2.4f, 1.1f, 0.32f, false, Tip::kCone, false},
    {Hex(0xE8DCC0), Hex(0x8B5A2B), Hex(0xC0392B), 4, 2.3f, 1.0f, 0.30f, false, Tip::kCone, false},
    {Hex(0x8E9AA8), Hex(0x2A2A35), Hex(0xDDE6EE), 2, 2.5f, 0.7f, 0.36f, false, Tip::kCube, false},
    {Hex(0xC0392B), Hex(0x3A1A1A), Hex(0xE8C65A), 4, 2.4f, 1.0f, 0.32f, true, Tip::kSphere, false},
    {Hex(0x2F6FEB), Hex(0x1C2A48), Hex(0xFFFFFF), 3, 2.5f, 1.2f, 0.32f, false, Tip::kSphere, true},
    {Hex(0x7D3CB5), Hex(0x2A1640), Hex(0xE8C65A), 4, 2.5f, 1.1f, 0.30f, true, Tip::kCone, false},
    {Hex(0xE8C65A), Hex(0x8B5A2B), Hex(0xFFFFFF), 3, 2.6f, 1.0f, 0.34f, false, Tip::kSphere, true},
    {Hex(0x8FD6F0), Hex(0x2E5E7A), Hex(0xFFFFFF), 4, 2.6f, 1.2f, 0.28f, true, Tip::kCube, true},
    {Hex(0xFF8A2A), Hex(0x5A2A10), Hex(0xFFE9A8), 4, 2.6f, 1.3f, 0.32f, false, Tip::kCone, true},
    {Hex(0x2BB58A), Hex(0x124A3A), Hex(0xE8C65A), 4, 2.7f, 1.1f, 0.32f, true, Tip::kSphere, true},
    {Hex(0x2A2A35), Hex(0xE8C65A), Hex(0xE04848), 4, 2.7f, 1.3f, 0.36f, true, Tip::kCone, true},
    {Hex(0xFF4FA3), Hex(0xE8C65A), Hex(0x8FD6F0), 5, 2.8f, 1.4f, 0.34f, true, Tip::kSphere, true},
}};

// The placement is local to `parent`, so the finished bow moves, turns and scales with it.
void Piece(engine::Node& parent, const std::string& name, BuiltinMesh mesh, const Color& color,
           const Vec3& position, const Vec3& scale, const engine::Quat& rotation) {
    engine::Node* piece = parent.scene().CreateNode(name, &parent);
    piece->SetLocalPosition(position);
    piece->SetLocalRotation(rotation);
    piece->SetLocalScale(scale);
    auto* renderer = piece->AddComponent<engine::MeshRenderer>();
    renderer->mesh = mesh;
    renderer->color = color;
}

// The point of a limb at t (0 at the grip, 1 at the tip), on the side `sign` (+1 up, -1 down).
Vec3 LimbPoint(const BowStyle& style, float t, float sign) {
    // The square keeps the limb nearly straight at the grip and bends it toward the tip: with a
    // depth of 0.9 it is 0.225 back at half way and 0.9 at the end.
    float back = style.depth * t * t;
    // Starts from zero at 0.75, so the curve has no step there, and takes back 45% of the depth at
    // the tip: a depth of 0.8 ends 0.44 back. A limb of up to four segments samples only its tip
    // in this range; one of five also samples 0.8.
    if (style.recurve && t > 0.75f) {
        const float flick = (t - 0.75f) / 0.25f;
        back -= style.depth * 0.45f * flick * flick;
    }
    return {0.0f, sign * style.halfSpan * t, -back};
}

// `sign` sets the direction of the limb, while `side` only goes into the names of its pieces.
void Limb(engine::Node& parent, const BowStyle& style, float sign, int side) {
    const engine::Quat none{1.0f, 0.0f, 0.0f, 0.0f};
    for (int i = 0; i < style.segments; ++i) {
        // Each piece starts where the previous one ended, and the first starts at the grip's
        // centre.
        const Vec3 a = LimbPoint(style, static_cast<float>(i) / style.segments, sign);
        const Vec3 b = LimbPoint(style, static_cast<float>(i + 1) / style.segments, sign);
        const Vec3 along = b - a;
        // Not zero for the styles in the table, as neighbouring points differ in y by halfSpan /
        // segments (2.2 / 2 = 1.1 for the first), so the division for the direction below holds.
        // The cube is stretched along its own y and then turned onto that direction.
        const float length = std::sqrt(along.x * along.x + along.y * along.y + along.z * along.z);
        // A little overlap hides the seams between pieces.
        Piece(parent, "Limb" + std::to_string(side) + std::to_string(i), BuiltinMesh::kCube,
              style.limb, (a + b) * 0.5f, {style.thickness, length * 1.08f, style.thickness},
              engine::FromToRotation(Vec3(0.0f, 1.0f, 0.0f), along / length));
    }
    // The same point at which the last segment ends, so the ornament sits on the limb's end.
    const Vec3 tip = LimbPoint(style, 1.0f, sign);
    const float size = style.thickness * 1.8f;
    switch (style.tip) {
        case Tip::kSphere:
            Piece(parent, "Tip" + std::to_string(side), BuiltinMesh::kSphere, style.accent, tip,
                  Vec3(size), none);
            break;
        case Tip::kCone:
            // Moved outward along y by `sign`, and turned half round on the lower limb so that it
            // mirrors the upper one.
            Piece(parent, "Tip" + std::to_string(side), BuiltinMesh::kCone, style.accent,
                  tip + Vec3(0.0f, sign * size * 0.4f, 0.0f), {size, size * 1.4f, size},
                  sign > 0 ? none : engine::AngleAxis(180.0f, Vec3(1.0f, 0.0f, 0.0f)));
            break;
        // The eighth of a turn about y brings an edge of the cube to the front instead of a face.
        case Tip::kCube:
            Piece(parent, "Tip" + std::to_string(side), BuiltinMesh::kCube, style.accent, tip,
                  Vec3(size * 0.8f), engine::AngleAxis(45.0f, Vec3(0.0f, 1.0f, 0.0f)));
            break;
        case Tip::kNone:
            break;
    }
}

}  // namespace

// An unknown style falls back to the first row, just as in BuildBow, so the colour still matches
// the bow that gets built.
engine::Color BowColor(int style) {
    const bool known = style >= 0 && style < static_cast<int>(kStyles.size());
    return kStyles[static_cast<std::size_t>(known ? style : 0)].limb;
}

// Adds its pieces without looking for earlier ones, so a second call on the same parent would
// double the bow; BowModel checks for children first.
void BuildBow(engine::Node& parent, int style) {
    const BowStyle& s = kStyles[style >= 0 && style < static_cast<int>(kStyles.size()) ? style : 0];
    const engine::Quat none{1.0f, 0.0f, 0.0f, 0.0f};
    Piece(parent, "Grip", BuiltinMesh::kCube, s.grip, Vec3(0.0f),
          {s.thickness * 1.5f, 0.9f, s.thickness * 1.4f}, none);
    Limb(parent, s, 1.0f, 0);
    Limb(parent, s, -1.0f, 1);
    // Both limbs bend back equally, so the upper tip's z serves for the lower one too. Reading it
    // from the curve includes the recurve, which keeps the string at the tips.
    const float tipBack = LimbPoint(s, 1.0f, 1.0f).z;
    // Centred on the grip and twice halfSpan long, it reaches from tip to tip: 4.4 for a halfSpan
    // of 2.2.
    Piece(parent, "String", BuiltinMesh::kCube, Hex(0xF4EEDD), {0.0f, 0.0f, tipBack},
          {0.07f, s.halfSpan * 2.0f, 0.07f}, none);
    // Back is toward -z, so the gem's positive z puts it on the side facing away from the string.
    if (s.gem) {
        Piece(parent, "Gem", BuiltinMesh::kSphere, s.accent, {0.0f, 0.0f, s.thickness * 0.8f},
              Vec3(s.thickness * 1.2f), none);
    }
}

}  // namespace quiver::game
