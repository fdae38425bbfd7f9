#include "platform/controls/FormLayout.h"

#include <cstring>

#include "platform/base/Error.h"
#include "platform/controls/FormResource.h"
#include "platform/process/Resource.h"
#include "platform/text/Encoding.h"

namespace platform {

namespace {

// Reads the resource's little-endian numbers in order.
class TLayoutReader {
public:
    TLayoutReader(std::string_view data, std::string name) : data_(data), name_(std::move(name)) {}

    int Short() { return static_cast<std::int16_t>(Next<std::uint16_t>()); }
    unsigned Word() { return Next<std::uint16_t>(); }
    std::uint32_t Long() { return Next<std::uint32_t>(); }
    std::string Text() { return ResourceString(Word()); }

private:
    template <class Number> Number Next() {
        if (data_.size() < sizeof(Number)) {
            throw Error("Form resource " + name_ + " is damaged");
        }
        Number number;
        std::memcpy(&number, data_.data(), sizeof(Number));
        data_.remove_prefix(sizeof(Number));
        return number;
    }

    std::string_view data_;
    std::string name_;
};

TControlLayout ReadControl(TLayoutReader& reader) {
    TControlLayout control;
    control.Kind = static_cast<int>(reader.Word());
    control.Name = reader.Text();
    control.Caption = reader.Text();
    control.Left = reader.Short();
    control.Top = reader.Short();
    control.Width = reader.Short();
    control.Height = reader.Short();
    control.Options = reader.Word();
    control.FontColor = reader.Long();
    if (control.Options & FORM_TWO_LINES) {
        TBounds bounds;
        bounds.Left = reader.Short();
        bounds.Top = reader.Short();
        bounds.Width = reader.Short();
        bounds.Height = reader.Short();
        control.TwoLineBounds = bounds;
    }
    return control;
}

std::string KindName(int kind) {
    // By kind, from FORM_LABEL on.
    constexpr const char* Names[] = {"a label",     "a button",    "a text box",
                                     "a combo box", "a check box", "a field label"};
    if (kind >= FORM_LABEL && kind <= FORM_FIELD_LABEL) {
        return Names[kind - FORM_LABEL];
    }
    return "of kind " + std::to_string(kind);
}

} // namespace

const TControlLayout& TFormLayout::Control(std::string_view name, int kind) const {
    for (const TControlLayout& control : Controls) {
        if (control.Name == name) {
            if (control.Kind != kind) {
                throw Error("Form control " + control.Name + " is not " + KindName(kind));
            }
            return control;
        }
    }
    throw Error("Form has no control " + std::string(name));
}

TFormLayout LoadFormLayout(const wchar_t* name) {
    TLayoutReader reader(ResourceData(name), ShiftJisFromWide(name));
    TFormLayout form;
    form.ClassName = reader.Text();
    form.Caption = reader.Text();
    form.FontName = reader.Text();
    form.FontHeight = reader.Short();
    form.FontCharset = static_cast<int>(reader.Word());
    form.Color = reader.Long();
    form.Left = reader.Short();
    form.Top = reader.Short();
    form.ClientWidth = reader.Short();
    form.ClientHeight = reader.Short();
    for (unsigned count = reader.Word(); count > 0; --count) {
        form.Controls.push_back(ReadControl(reader));
    }
    return form;
}

} // namespace platform
