#pragma once

#include <functional>
#include <string>
#include <vector>

#include <windows.h>

#include "platform/controls/Control.h"

namespace platform {

// A choice of one of a fixed list of items, which drops down under it (a drop-down list: no
// text of the user's own). Its accessible name is the label before it in the Tab order.
class TsComboBox : public TControl {
public:
    // Runs when the user chooses another item.
    std::function<void()> OnChange;

    // args.Height is the height of the list as it drops down, the box included.
    void Create(const TControlArgs& args);
    void Command(WORD code) override;

    // Items as Shift-JIS bytes, in the order shown; none is chosen after it.
    void SetItems(const std::vector<std::string>& items);
    // The chosen item's index, or -1 for none.
    int ItemIndex() const;
    void SetItemIndex(int index);
};

} // namespace platform
