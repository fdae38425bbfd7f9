// The form's fields: text boxes, combo boxes, check boxes and their labels, made as the form's
// layout stores them. In a file of their own, so that a program whose forms have none (the
// installer) carries none of their code.
#include "platform/controls/CheckBox.h"
#include "platform/controls/ComboBox.h"
#include "platform/controls/Edit.h"
#include "platform/controls/FieldLabel.h"
#include "platform/controls/Form.h"
#include "platform/controls/FormResource.h"

namespace platform {

void TForm::CreateControl(TsEdit& edit, std::string_view name) {
    const TControlLayout& control = StoredControl(name, FORM_EDIT);
    edit.Multiline = (control.Options & FORM_MULTILINE) != 0;
    edit.ReadOnly = (control.Options & FORM_READ_ONLY) != 0;
    edit.Create(ArgsOfControl(control, font_.Get()));
}

void TForm::CreateControl(TsComboBox& comboBox, std::string_view name) {
    const TControlLayout& control = StoredControl(name, FORM_COMBO_BOX);
    comboBox.Create(ArgsOfControl(control, font_.Get()));
}

void TForm::CreateControl(TsCheckBox& checkBox, std::string_view name) {
    const TControlLayout& control = StoredControl(name, FORM_CHECK_BOX);
    checkBox.Create(ArgsOfControl(control, font_.Get()));
}

void TForm::CreateControl(TsFieldLabel& label, std::string_view name) {
    const TControlLayout& control = StoredControl(name, FORM_FIELD_LABEL);
    label.Create(ArgsOfControl(control, font_.Get()));
}

} // namespace platform
