#pragma once
// The face of a skinned dialog whose words are only known at run time (the server editor, the
// question box): the skin's title strip with the title in the skin's font over its flat body,
// drawn at the screen's own density instead of copied from a picture. The dialogs' pictures
// are drawn from the same colours, so both kinds read as one program.
#include <QFont>
#include <QSize>
#include <QString>

class QPainter;

namespace velunor {

inline constexpr int kDialogFaceTitleHeight = 32;

// The skin's face for dialog texts, `pixelSize` high; Chinese falls back to the CJK face.
QFont dialogFaceFont(int pixelSize, QFont::Weight weight = QFont::Normal);

void paintDialogFace(QPainter& painter, QSize size, const QString& title);

// The form controls on such a face (labels, fields, check boxes, push buttons, a hint whose
// object name is "hintLabel") in the skin's colours; the default button in the accent.
QString dialogFaceStyleSheet();

}  // namespace velunor
