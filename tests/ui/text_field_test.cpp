// The single-line text field: UTF-8 letters, the caret and selection, the limit, submit and end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/input_field.h"
#include "tests/ui/ui_fixture.h"

namespace {

using namespace engine;
using zorvat::testing::UiFixture;

class TextFieldTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        field = UiFactory::CreateInputField("Name", Root(), {0, 0}, {600, 80}, "Name");
        field->onValueChanged.Add([this](const std::string& t) { changes.push_back(t); });
        field->onSubmit.Add([this](const std::string& t) { submits.push_back(t); });
        field->onEndEdit.Add([this](const std::string& t) { ends.push_back(t); });
        canvas->UpdateLayout();
    }
    // The field ends its edit as it goes; it must go while the lists it reports to still live.
    void TearDown() override {
        DestroyImmediate(canvas->GetGameObject());
        UiFixture::TearDown();
    }
    void Type(const std::string& text) {
        input->FeedText(text);
        Frame();
    }
    InputField* field = nullptr;
    std::vector<std::string> changes, submits, ends;
};

TEST_F(TextFieldTest, MultiByteLettersAreTypedErasedAndWalkedOverWhole) {
    Type("ignored");  // not editing yet
    EXPECT_EQ(field->GetText(), "");
    Tap({960, 540});
    ASSERT_TRUE(field->IsEditing());
    Type("Zoë");
    Type("日本");
    EXPECT_EQ(field->GetText(), "Zoë日本");
    EXPECT_EQ(field->CaretPosition(), field->GetText().size());
    Key(engine::Key::Backspace);  // one letter of three bytes
    EXPECT_EQ(field->GetText(), "Zoë日");
    Key(engine::Key::Left);
    Key(engine::Key::Left);  // before "ë"
    EXPECT_EQ(field->CaretPosition(), 2u);
    Key(engine::Key::Delete);
    EXPECT_EQ(field->GetText(), "Zo日");
    Type("\u00e9\n\t");  // controls are dropped: one line
    EXPECT_EQ(field->GetText(), "Zoé日");
    EXPECT_EQ(changes.back(), "Zoé日");
    EXPECT_EQ(changes.size(), 5u);
}

TEST_F(TextFieldTest, TheLimitCountsLettersAndTypingReplacesTheSelection) {
    field->SetCharacterLimit(5);
    Tap({960, 540});
    Type("ab");
    Type("ñ日cdef");  // three letters fit
    EXPECT_EQ(field->GetText(), "abñ日c");
    Type("x");  // full: nothing changes
    EXPECT_EQ(field->GetText(), "abñ日c");
    // Shift+Home selects everything before the caret; typing replaces it, within the limit.
    input->FeedKey(engine::Key::LeftShift, true);
    Key(engine::Key::Home);
    input->FeedKey(engine::Key::LeftShift, false);
    EXPECT_EQ(field->SelectionAnchor(), field->GetText().size());
    EXPECT_EQ(field->CaretPosition(), 0u);
    Type("Ωmegas!");
    EXPECT_EQ(field->GetText(), "Ωmega");
    // Text set from code is cut at the limit, never in the middle of a letter.
    field->SetText("ééééééé");
    EXPECT_EQ(field->GetText(), "ééééé");
}

TEST_F(TextFieldTest, EnterSubmitsAndEndsAndLeavingTheFieldEndsWithoutSubmitting) {
    Tap({960, 540});
    Type("Kai");
    Key(engine::Key::Return);
    EXPECT_EQ(submits, (std::vector<std::string>{"Kai"}));
    EXPECT_EQ(ends, (std::vector<std::string>{"Kai"}));
    EXPECT_FALSE(field->IsEditing());
    Type("x");
    EXPECT_EQ(field->GetText(), "Kai");

    Key(engine::Key::Return);  // still focused: Enter edits again, with all of the text selected
    EXPECT_TRUE(field->IsEditing());
    EXPECT_EQ(field->SelectionAnchor(), 0u);
    Key(engine::Key::End);
    Type("o");
    Tap({100, 100});  // elsewhere
    EXPECT_FALSE(field->IsEditing());
    EXPECT_EQ(submits.size(), 1u);
    EXPECT_EQ(ends.back(), "Kaio");

    field->SetInteractable(false);
    Tap({960, 540});
    EXPECT_FALSE(field->IsEditing());
}

}  // namespace
