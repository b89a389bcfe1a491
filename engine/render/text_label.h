#pragma once

#include <string>

#include "engine/core/component.h"

namespace engine {

/// A line of text drawn at its object's transform.
class TextLabel : public Component {
public:
    const std::string& Text() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }

private:
    std::string text_;
};

}  // namespace engine
