/*
 * Hands the open editor's value to the model, and only then closes it.
 */
#include "platform/grid/GridView.h"

namespace platform::grid {

void GridView::commitEdit()
{
    if (QWidget *editor = indexWidget(currentIndex())) {
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

} // namespace platform::grid
