/*
 * Paints the page's picture and accepts mouse presses, which Qt would otherwise pass on to the
 * parent widget.
 */
#include "gui/skin/SkinnedPage.h"

#include <QMouseEvent>
#include <QPainter>

namespace velunor {

SkinnedPage::SkinnedPage(QWidget* parent) : QWidget(parent) {}

void SkinnedPage::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    background_.paint(painter);
}

void SkinnedPage::mousePressEvent(QMouseEvent* event) { event->accept(); }

}  // namespace velunor
