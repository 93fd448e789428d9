#pragma once
// A drop-down list whose choice only the clerk's pick changes.

class QComboBox;

namespace platform::ui {

// A closed drop-down list whose choice changes only when the clerk opens it (Alt+Down, F4, a
// click) and picks: Up and Down pass on to the previous and next field, the wheel passes by.
void choiceOnlyFromOpenList(QComboBox *list);

} // namespace platform::ui
