// A form takes each control from its stored layout by name, and only of the kind it makes.

#include <gtest/gtest.h>

#include "platform/controls/FormLayout.h"
#include "platform/controls/FormResource.h"
#include "tests/ExpectError.h"

namespace {

platform::TControlLayout Stored(int kind, const char* name) {
    platform::TControlLayout control;
    control.Kind = kind;
    control.Name = name;
    return control;
}

TEST(FormLayoutTest, ControlOfTheKindAskedFor) {
    platform::TFormLayout layout;
    layout.Controls = {Stored(FORM_LABEL, "sLabel1"), Stored(FORM_BUTTON, "sButton1")};
    EXPECT_EQ(&layout.Control("sLabel1", FORM_LABEL), &layout.Controls[0]);
    EXPECT_EQ(&layout.Control("sButton1", FORM_BUTTON), &layout.Controls[1]);
}

TEST(FormLayoutTest, ControlOfAnotherKindOrMissingIsRefused) {
    platform::TFormLayout layout;
    layout.Controls = {Stored(FORM_BUTTON, "sLabel1"), Stored(FORM_LABEL, "sButton1"),
                       Stored(7, "sOther1")};
    ExpectError("Form control sLabel1 is not a label",
                [&] { layout.Control("sLabel1", FORM_LABEL); });
    ExpectError("Form control sButton1 is not a button",
                [&] { layout.Control("sButton1", FORM_BUTTON); });
    ExpectError("Form control sOther1 is not a button",
                [&] { layout.Control("sOther1", FORM_BUTTON); });
    ExpectError("Form has no control sButton2", [&] { layout.Control("sButton2", FORM_BUTTON); });
}

// The package window's kinds: each named in the refusal of another.
TEST(FormLayoutTest, EveryKindIsNamedWhenAnotherIsStored) {
    const struct {
        int kind;
        const char* name;
    } kinds[]{{FORM_LABEL, "a label"},         {FORM_BUTTON, "a button"},
              {FORM_EDIT, "a text box"},       {FORM_COMBO_BOX, "a combo box"},
              {FORM_CHECK_BOX, "a check box"}, {FORM_FIELD_LABEL, "a field label"}};
    for (const auto& asked : kinds) {
        for (const auto& stored : kinds) {
            platform::TFormLayout layout;
            layout.Controls = {Stored(stored.kind, "control")};
            if (asked.kind == stored.kind) {
                EXPECT_EQ(&layout.Control("control", asked.kind), &layout.Controls[0]);
            } else {
                ExpectError(std::string("Form control control is not ") + asked.name,
                            [&] { layout.Control("control", asked.kind); });
            }
        }
    }
}

} // namespace
