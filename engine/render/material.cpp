/*
 * Stores material properties as a short list searched by numeric id, where ids come from a name
 * table shared by all materials. Setters create a missing property through Slot, while getters use
 * Find and return the caller's fallback.
 */
#include "engine/render/material.h"

#include <cmath>

namespace engine {
namespace {
std::vector<std::string>& PropertyNames() {
    static std::vector<std::string> names;
    return names;
}
}  // namespace

int Material::PropertyToID(std::string_view name) {
    auto& names = PropertyNames();
    // An id is the name's position in the table; names are never removed, so ids stay valid.
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return static_cast<int>(i);
    names.emplace_back(name);
    return static_cast<int>(names.size() - 1);
}

const Material::Property* Material::Find(int id) const {
    for (const Property& p : properties_)
        if (p.id == id) return &p;
    return nullptr;
}

Material::Property& Material::Slot(int id) {
    for (Property& p : properties_)
        if (p.id == id) return p;
    // A new property gets both values, so after SetColor alone, GetFloat on that id returns 0 and
    // not its fallback.
    properties_.push_back({id, 0, Color::White()});
    return properties_.back();
}

void Material::SetFloat(int id, float value) {
    Slot(id).number = value;
}
float Material::GetFloat(int id, float fallback) const {
    const Property* p = Find(id);
    return p ? p->number : fallback;
}
void Material::SetInt(int id, int value) {
    Slot(id).number = static_cast<float>(value);
}
int Material::GetInt(int id, int fallback) const {
    const Property* p = Find(id);
    return p ? static_cast<int>(std::lround(p->number)) : fallback;
}
void Material::SetColor(int id, Color value) {
    Slot(id).color = value;
}
Color Material::GetColor(int id, Color fallback) const {
    const Property* p = Find(id);
    return p ? p->color : fallback;
}

}  // namespace engine
