#pragma once

#include <cstddef>
#include <string>

#include "engine/input/callback_list.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace engine {

/// A single line of editable text. A click (or Enter while focused) starts editing: typed text
/// (UTF-8) goes in at the caret, replacing the selection, up to the character limit in letters;
/// Left, Right, Home and End move the caret (with Shift they select), Backspace and Delete erase;
/// Enter submits and ends editing, Escape or leaving the field ends it.
class InputField : public Selectable {
public:
    InputField() = default;
    InputField(const InputField& other);
    ~InputField() override;

    const std::string& GetText() const { return text_; }
    /// Cut to the character limit; reports a change through onValueChanged.
    void SetText(std::string text) { Set(std::move(text), true); }
    void SetTextWithoutNotify(std::string text) { Set(std::move(text), false); }
    /// Letters (code points) allowed; 0 for no limit. Longer text is cut.
    int CharacterLimit() const { return limit_; }
    void SetCharacterLimit(int limit);

    Text* TextComponent() const { return textComponent_.Get(); }
    void SetTextComponent(Text* text);
    /// Shown while the text is empty.
    void SetPlaceholder(Graphic* placeholder);
    /// Children of the text component moved over the caret and the selection.
    void SetCaret(Image* caret);
    void SetSelectionHighlight(Image* highlight);

    bool IsEditing() const { return editing_; }
    void ActivateInputField();
    void DeactivateInputField();
    /// Byte offsets of the caret and of the selection's other end (equal without a selection).
    std::size_t CaretPosition() const { return caret_pos_; }
    std::size_t SelectionAnchor() const { return anchor_; }
    void SetCaretPosition(std::size_t position, bool extendSelection = false);

    CallbackList<const std::string&> onValueChanged;
    CallbackList<const std::string&> onSubmit;
    CallbackList<const std::string&> onEndEdit;

    /// Types text at the caret as the keyboard does (control characters are dropped).
    void Insert(std::string_view typed);

    void OnPointerClick(const PointerEvent& event) override;
    void OnSubmit() override { ActivateInputField(); }
    bool OnKeyPressed(Key key, bool shift) override;
    void OnDeselect() override;
    void WhileSelected() override;
    void OnDisable() override;

private:
    void Set(std::string text, bool notify);
    void EraseSelection();
    void Changed();
    void UpdateVisuals();

    std::string text_;
    int limit_ = 0;
    Ref<Text> textComponent_;
    Ref<Graphic> placeholder_;
    Ref<Image> caret_, highlight_;
    bool editing_ = false;
    std::size_t caret_pos_ = 0, anchor_ = 0;
    int textListener_ = 0;
    double blinkStart_ = 0;
};

}  // namespace engine
