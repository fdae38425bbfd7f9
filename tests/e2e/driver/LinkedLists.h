#pragma once

#include <functional>
#include <string>
#include <vector>

namespace e2e {

class Stage;

// A way for the typical list, or the UserDirectory.txt that leads to it, to be reached
// through a link: what an elevated installer refuses and a learner's follows.
struct LinkedList {
    std::string name;
    // Puts the link in place on a stage with the typical list and the usual UserDirectory.txt;
    // returns the path of the file that the list's path really leads to.
    std::function<std::wstring(Stage&)> put;
    // The error an elevated installer refuses it with, without the box's full stop
    // (Shift-JIS).
    std::function<std::string(const Stage&)> refusal;
};

const std::vector<LinkedList>& LinkedLists();

// The stage without links again, with the typical list in the data folder.
void UnlinkList(Stage& stage);

} // namespace e2e
