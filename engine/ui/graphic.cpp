/*
 * Puts each enabled graphic, canvas group or rect mask into its slot on the object's RectTransform
 * and empties the slot on disable; objects without a RectTransform register nothing.
 */
#include "engine/ui/graphic.h"

#include "engine/ui/rect_transform.h"

namespace engine {
namespace {
RectTransform* RectOf(const Component& c) {
    return dynamic_cast<RectTransform*>(c.GetTransform());
}
}  // namespace

RectTransform* Graphic::GetRectTransform() const {
    return RectOf(*this);
}

void Graphic::OnEnable() {
    if (RectTransform* r = RectOf(*this)) r->graphic_ = this;
}
void Graphic::OnDisable() {
    // Cleared only while it still points here, so another graphic that has since taken the slot
    // stays registered.
    if (RectTransform* r = RectOf(*this); r && r->graphic_ == this) r->graphic_ = nullptr;
}

void CanvasGroup::OnEnable() {
    if (RectTransform* r = RectOf(*this)) r->group_ = this;
}
void CanvasGroup::OnDisable() {
    if (RectTransform* r = RectOf(*this); r && r->group_ == this) r->group_ = nullptr;
}

void RectMask::OnEnable() {
    if (RectTransform* r = RectOf(*this)) r->mask_ = this;
}
void RectMask::OnDisable() {
    if (RectTransform* r = RectOf(*this); r && r->mask_ == this) r->mask_ = nullptr;
}

}  // namespace engine
