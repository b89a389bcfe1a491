#pragma once

#include <vector>

#include "engine/core/object.h"
#include "game/screens/ui_shop_item.h"
#include "game/ui/scroll_infinite_lists.h"

namespace ZorvatGameplay {

/// Binds a shop carousel to its elements: each element finds its record and hides its marker;
/// the marker follows the focus, goes off while the list moves and comes back on the focused
/// element when it stops.
template <class Element>
void BindShopElements(UISystem::UIShopScroll& scroll, std::vector<engine::Ref<Element>>& elements) {
    elements.clear();
    for (const auto& object : scroll.GOElements) {
        Element* element = object ? object->template GetComponent<Element>() : nullptr;
        if (element) {
            element->Initialize();
            element->SelectedItem(false);
        }
        elements.emplace_back(element);
    }
    auto marker = [&elements](int index, bool on) {
        if (index >= 0 && index < static_cast<int>(elements.size()))
            if (Element* e = elements[static_cast<std::size_t>(index)].Get()) e->SelectedItem(on);
    };
    scroll.OnFocusedChanged.Add([marker](int now, int before) {
        marker(before, false);
        marker(now, true);
    });
    scroll.OnStartScroll.Add([&elements] {
        for (const auto& e : elements)
            if (e) e->SelectedItem(false);
    });
    scroll.OnEndScroll.Add([&scroll, marker] { marker(scroll.FocusedElementIndex, true); });
}

/// The shop's heads: element i holds head i.
class UIShopScrollHead : public UISystem::UIShopScroll {
public:
    std::vector<engine::Ref<UIShopHead>> HeadElements;

    /// Builds the list and binds its elements.
    void Build() {
        Initialize();
        BindShopElements(*this, HeadElements);
    }
    /// The focused element, or none.
    UIShopHead* Focused() const { return At(FocusedElementIndex); }
    UIShopHead* At(int index) const {
        return index >= 0 && index < static_cast<int>(HeadElements.size())
                   ? HeadElements[static_cast<std::size_t>(index)].Get()
                   : nullptr;
    }
};

/// The shop's wings: element i holds wing i.
class UIShopScrollWing : public UISystem::UIShopScroll {
public:
    std::vector<engine::Ref<UIShopWing>> WingElements;

    /// Builds the list and binds its elements.
    void Build() {
        Initialize();
        BindShopElements(*this, WingElements);
    }
    /// The focused element, or none.
    UIShopWing* Focused() const { return At(FocusedElementIndex); }
    UIShopWing* At(int index) const {
        return index >= 0 && index < static_cast<int>(WingElements.size())
                   ? WingElements[static_cast<std::size_t>(index)].Get()
                   : nullptr;
    }
};

}  // namespace ZorvatGameplay
