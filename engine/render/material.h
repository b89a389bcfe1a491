#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace engine {

/// How a sprite renderer draws its sprite.
enum class MaterialKind {
    Sprite,  // the sprite tinted by the renderer's colour
    Fill,    // "_FillAmount" (0..1) fills the sprite from its bottom, the rest drawn in "_EmptyShade"
             // (0.3) of the colour; "_Toggle" 1 adds an outline ("_OutlineColor", "_OutlineWidth")
    Ring,    // "_Arc1" (degrees) draws that much of the sprite clockwise from the top
};

/// A renderer's own material: its kind and properties by name (float, int, colour).
/// Unset properties read as the kind's defaults.
class Material {
public:
    Material() = default;
    explicit Material(MaterialKind kind) : kind_(kind) {}

    /// A stable number for a property name; resolve once, then use it in per-frame calls.
    static int PropertyToID(std::string_view name);

    MaterialKind Kind() const { return kind_; }
    void SetKind(MaterialKind kind) { kind_ = kind; }

    void SetFloat(int id, float value);
    void SetFloat(std::string_view name, float value) { SetFloat(PropertyToID(name), value); }
    float GetFloat(int id, float fallback = 0) const;
    float GetFloat(std::string_view name, float fallback = 0) const {
        return GetFloat(PropertyToID(name), fallback);
    }
    void SetInt(int id, int value);
    void SetInt(std::string_view name, int value) { SetInt(PropertyToID(name), value); }
    int GetInt(int id, int fallback = 0) const;
    int GetInt(std::string_view name, int fallback = 0) const { return GetInt(PropertyToID(name), fallback); }
    void SetColor(int id, Color value);
    void SetColor(std::string_view name, Color value) { SetColor(PropertyToID(name), value); }
    Color GetColor(int id, Color fallback = Color::White()) const;
    Color GetColor(std::string_view name, Color fallback = Color::White()) const {
        return GetColor(PropertyToID(name), fallback);
    }
    bool HasProperty(int id) const { return Find(id) != nullptr; }

private:
    struct Property {
        int id;
        float number;  // float and int values
        Color color;
    };
    const Property* Find(int id) const;
    Property& Slot(int id);

    MaterialKind kind_ = MaterialKind::Sprite;
    std::vector<Property> properties_;
};

}  // namespace engine
