// The stored layout of a form, an RCDATA resource read by LoadFormLayout. Also included by
// resource scripts, so it holds nothing but macros.
//
// Numbers are 16-bit unless marked 32; texts are ids of UTF-16 strings in the string table.
//   form:    class name text, caption text, font name text, font height, font character set,
//            colour (32), left, top, client width, client height, number of controls
//   control: kind, name text, caption text, left, top, width, height, options, font colour (32),
//            and with FORM_TWO_LINES the left, top, width and height it takes when its text
//            needs two lines
// Lengths are pixels at 96 dots per inch.
#pragma once

#define FORM_LABEL 1
#define FORM_BUTTON 2
#define FORM_EDIT 3
#define FORM_COMBO_BOX 4
#define FORM_CHECK_BOX 5
#define FORM_FIELD_LABEL 6

#define FORM_BOLD 0x0001
#define FORM_CENTERED 0x0002
#define FORM_WORD_WRAP 0x0004
#define FORM_TAB_STOP 0x0008
#define FORM_DEFAULT 0x0010
#define FORM_CANCEL 0x0020
#define FORM_TWO_LINES 0x0040
// Text boxes: lines that scroll down, and text that can be read but not changed.
#define FORM_MULTILINE 0x0080
#define FORM_READ_ONLY 0x0100
