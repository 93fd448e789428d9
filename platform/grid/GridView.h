#pragma once
// The grid over a record-set model: its open editor can be committed from outside
// (navigation buttons, a change of table, closing the window).

#include <QTableView>

namespace platform::grid {

class GridView : public QTableView {
    Q_OBJECT
public:
    using QTableView::QTableView;
    // Commits and closes the cell editor, if one is open.
    void commitEdit();
    // A cell editor is open.
    bool editing() const { return state() == EditingState; }
};

} // namespace platform::grid
