/*
 * Links neighbouring pairs front to back; fewer than two controls change nothing.
 */
#include "gui/skin/TabOrder.h"

#include <QWidget>

namespace velunor {

void chainTabOrder(const std::vector<QWidget*>& controls)
{
    for (size_t i = 1; i < controls.size(); ++i)
        QWidget::setTabOrder(controls[i - 1], controls[i]);
}

}  // namespace velunor
