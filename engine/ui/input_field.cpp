/*
 * Edits one line of UTF-8 text held as bytes, with a caret and an anchor as byte offsets whose
 * span is the selection. Activation subscribes to the input system's typed text, which arrives
 * through Insert, while keys arrive through OnKeyPressed; deactivation undoes the subscription.
 * Edits finish by redrawing the visuals and then raising onValueChanged. Offsets must stay within
 * the text and on the first byte of a letter, so moves go through the boundary helpers and outside
 * positions are adjusted.
 */
#include "engine/ui/input_field.h"

#include <cmath>

#include "engine/core/time.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"

namespace engine {
namespace {

// In UTF-8 every byte of a code point after its first has the form 10xxxxxx.
bool IsContinuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// Steps back over a whole code point: from offset 2, just after a two-byte letter at the start, it
// returns 0.
std::size_t PreviousBoundary(const std::string& s, std::size_t i) {
    if (i == 0) return 0;
    do --i;
    while (i > 0 && IsContinuation(s[i]));
    return i;
}

std::size_t NextBoundary(const std::string& s, std::size_t i) {
    if (i >= s.size()) return s.size();
    do ++i;
    while (i < s.size() && IsContinuation(s[i]));
    return i;
}

int CountLetters(std::string_view s) {
    int n = 0;
    for (char c : s) n += !IsContinuation(c);
    return n;
}

// The byte length of the first `letters` code points of `s`.
std::size_t PrefixOfLetters(std::string_view s, int letters) {
    // Stops at the first byte of the letter after the last one allowed. For "aéb" and 2 letters it
    // stops at b, offset 3, because é takes two bytes.
    std::size_t i = 0;
    for (int n = 0; i < s.size(); ++i) {
        if (!IsContinuation(s[i]) && n++ == letters) break;
    }
    return std::min(i, s.size());
}

}  // namespace

// The copy starts idle, with its own empty callback lists. The listener id stays with the
// original; were it copied, destroying the copy would remove the original's subscription.
InputField::InputField(const InputField& other)
    : Selectable(other),
      text_(other.text_),
      limit_(other.limit_),
      textComponent_(other.textComponent_),
      placeholder_(other.placeholder_),
      caret_(other.caret_),
      highlight_(other.highlight_) {}

// The subscribed lambda captures this, so it must not outlive the field.
InputField::~InputField() {
    if (textListener_)
        if (InputSystem* input = InputSystem::Current()) input->textInput.Remove(textListener_);
}

void InputField::SetCharacterLimit(int limit) {
    limit_ = std::max(limit, 0);
    // Running the current text through Set applies the new limit at once and reports a change if
    // letters were cut.
    Set(text_, true);
}

void InputField::SetTextComponent(Text* text) {
    textComponent_ = text;
    UpdateVisuals();
}

void InputField::SetPlaceholder(Graphic* placeholder) {
    placeholder_ = placeholder;
    UpdateVisuals();
}

void InputField::SetCaret(Image* caret) {
    caret_ = caret;
    UpdateVisuals();
}

void InputField::SetSelectionHighlight(Image* highlight) {
    highlight_ = highlight;
    UpdateVisuals();
}

void InputField::Set(std::string text, bool notify) {
    if (limit_ > 0 && CountLetters(text) > limit_) text.resize(PrefixOfLetters(text, limit_));
    const bool changed = text != text_;
    text_ = std::move(text);
    // The new text may be shorter or have different letters at the old offsets, so both ends are
    // clamped and then moved back to the start of a letter.
    caret_pos_ = std::min(caret_pos_, text_.size());
    anchor_ = std::min(anchor_, text_.size());
    while (caret_pos_ > 0 && caret_pos_ < text_.size() && IsContinuation(text_[caret_pos_])) --caret_pos_;
    while (anchor_ > 0 && anchor_ < text_.size() && IsContinuation(text_[anchor_])) --anchor_;
    UpdateVisuals();
    if (changed && notify) onValueChanged.Invoke(text_);
}

void InputField::ActivateInputField() {
    if (!IsInteractable()) return;
    if (UiSystem* ui = UiSystem::Require()) ui->SetSelected(this);
    // A field already being edited keeps its caret and selection and does not subscribe a second
    // time.
    if (editing_) return;
    editing_ = true;
    // The whole text starts out selected, so the first typed letter replaces it.
    anchor_ = 0;
    caret_pos_ = text_.size();
    blinkStart_ = Time::realtimeSinceStartup();
    if (InputSystem* input = InputSystem::Current()) {
        textListener_ = input->textInput.Add([this](const std::string& typed) { Insert(typed); });
        input->StartTextInput();
    }
    UpdateVisuals();
}

void InputField::DeactivateInputField() {
    // Submitting, deselecting and disabling can all lead here for the same edit. Clearing the flag
    // first makes later or nested calls return, so onEndEdit is raised once per edit.
    if (!editing_) return;
    editing_ = false;
    anchor_ = caret_pos_;
    if (InputSystem* input = InputSystem::Current(); input && textListener_) {
        input->textInput.Remove(textListener_);
        input->StopTextInput();
    }
    textListener_ = 0;
    UpdateVisuals();
    onEndEdit.Invoke(text_);
}

// Without extendSelection the anchor follows the caret, which drops the selection.
void InputField::SetCaretPosition(std::size_t position, bool extendSelection) {
    position = std::min(position, text_.size());
    while (position > 0 && position < text_.size() && IsContinuation(text_[position])) --position;
    caret_pos_ = position;
    if (!extendSelection) anchor_ = position;
    blinkStart_ = Time::realtimeSinceStartup();
    UpdateVisuals();
}

// Works whichever end the caret is on and leaves both offsets where the removed text began.
void InputField::EraseSelection() {
    const std::size_t a = std::min(caret_pos_, anchor_), b = std::max(caret_pos_, anchor_);
    text_.erase(a, b - a);
    caret_pos_ = anchor_ = a;
}

void InputField::Insert(std::string_view typed) {
    if (!editing_) return;
    std::string clean;
    for (char c : typed) {
        const auto u = static_cast<unsigned char>(c);
        // The unsigned cast matters: bytes of multi-byte letters are 0x80 and above and must pass,
        // whereas a signed char would make them negative.
        if (u >= 0x20 && u != 0x7F) clean += c;  // one line: no newlines, tabs or other controls
    }
    const std::size_t a = std::min(caret_pos_, anchor_), b = std::max(caret_pos_, anchor_);
    if (limit_ > 0) {
        // Selected letters are about to go, so they free room: with a limit of 5, five letters and
        // two of them selected, two more fit.
        const int room =
            limit_ - (CountLetters(text_) - CountLetters(std::string_view(text_).substr(a, b - a)));
        if (room <= 0 && a == b) return;
        clean.resize(PrefixOfLetters(clean, std::max(room, 0)));
    }
    if (clean.empty() && a == b) return;
    EraseSelection();
    // EraseSelection has put the caret at the start of the gap, so it is the insertion point.
    text_.insert(caret_pos_, clean);
    caret_pos_ = anchor_ = caret_pos_ + clean.size();
    Changed();
}

void InputField::Changed() {
    // Restarting the blink keeps the caret visible while the user types.
    blinkStart_ = Time::realtimeSinceStartup();
    UpdateVisuals();
    onValueChanged.Invoke(text_);
}

// Returns true for a key the field has used, even when it had no effect, such as Left at the start
// of the text.
bool InputField::OnKeyPressed(Key key, bool shift) {
    if (!editing_) return false;
    switch (key) {
        case Key::Left:
            // Without Shift, an arrow collapses a selection to the edge on its side instead of
            // moving by a letter.
            if (!shift && caret_pos_ != anchor_)
                SetCaretPosition(std::min(caret_pos_, anchor_));
            else
                SetCaretPosition(PreviousBoundary(text_, caret_pos_), shift);
            return true;
        case Key::Right:
            if (!shift && caret_pos_ != anchor_)
                SetCaretPosition(std::max(caret_pos_, anchor_));
            else
                SetCaretPosition(NextBoundary(text_, caret_pos_), shift);
            return true;
        case Key::Home:
            SetCaretPosition(0, shift);
            return true;
        case Key::End:
            SetCaretPosition(text_.size(), shift);
            return true;
        case Key::Backspace:
        case Key::Delete:
            if (caret_pos_ == anchor_) {
                // Nothing to erase on that side: the key is used up, but no change is reported.
                if (key == Key::Backspace && caret_pos_ == 0) return true;
                if (key == Key::Delete && caret_pos_ == text_.size()) return true;
                // Selecting the neighbouring letter lets EraseSelection handle both cases and
                // removes all bytes of that letter.
                anchor_ = key == Key::Backspace ? PreviousBoundary(text_, caret_pos_)
                                                : NextBoundary(text_, caret_pos_);
            }
            EraseSelection();
            Changed();
            return true;
        case Key::Return:
            // Submit handlers run while the field is still editing; onEndEdit follows.
            onSubmit.Invoke(text_);
            DeactivateInputField();
            return true;
        case Key::Escape:
            DeactivateInputField();
            return true;
        default:
            return false;
    }
}

void InputField::OnPointerClick(const PointerEvent& event) {
    if (!IsInteractable()) return;
    // Activation comes first because it selects everything; the click position then replaces that
    // selection with a plain caret.
    ActivateInputField();
    if (Text* t = textComponent_.Get(); t && t->GetRectTransform())
        SetCaretPosition(t->IndexNearest(t->GetRectTransform()->ScreenToLocal(event.position)));
}

void InputField::OnDeselect() {
    DeactivateInputField();
}

void InputField::OnDisable() {
    DeactivateInputField();
    Selectable::OnDisable();
}

// Keeps the caret blinking, since its visibility depends on the time.
void InputField::WhileSelected() {
    UpdateVisuals();
}

void InputField::UpdateVisuals() {
    if (Text* t = textComponent_.Get()) t->SetText(text_);
    if (Graphic* p = placeholder_.Get()) p->SetEnabled(text_.empty());
    Text* t = textComponent_.Get();
    if (Image* caret = caret_.Get()) {
        // Steady for half a second after each change, then blinking.
        const double since = Time::realtimeSinceStartup() - blinkStart_;
        // At 1.3 seconds the remainder is 0.3 and the caret shows; at 1.7 it is 0.7 and hidden.
        const bool shown = editing_ && t && std::fmod(since, 1.0) < 0.5;
        caret->SetEnabled(shown);
        if (shown && caret->GetRectTransform() && t->GetRectTransform()) {
            // Anchoring to the text's pivot makes the anchored position count from the origin of
            // the text's own space.
            caret->GetRectTransform()->SetAnchors(t->GetRectTransform()->Pivot(),
                                                  t->GetRectTransform()->Pivot());
            caret->GetRectTransform()->SetPivot({0.5f, 0});
            caret->GetRectTransform()->SetAnchoredPosition(t->CaretPosition(caret_pos_));
            caret->GetRectTransform()->SetSizeDelta({3, t->LineHeight()});
        }
    }
    if (Image* h = highlight_.Get()) {
        const bool shown = editing_ && t && caret_pos_ != anchor_;
        h->SetEnabled(shown);
        if (shown && h->GetRectTransform() && t->GetRectTransform()) {
            const Vector2 a = t->CaretPosition(std::min(caret_pos_, anchor_));
            const Vector2 b = t->CaretPosition(std::max(caret_pos_, anchor_));
            h->GetRectTransform()->SetAnchors(t->GetRectTransform()->Pivot(), t->GetRectTransform()->Pivot());
            // With the pivot at the lower-left, the highlight grows rightwards from the
            // selection's first edge, whichever end the caret is on.
            h->GetRectTransform()->SetPivot({0, 0});
            h->GetRectTransform()->SetAnchoredPosition(a);
            h->GetRectTransform()->SetSizeDelta({b.x - a.x, t->LineHeight()});
        }
    }
}

}  // namespace engine
