/*
 * Forwards each item operation straight to the wrapped Qt combo box, turning UTF-8 text into
 * QString; indexes pass unchanged, so SetCurSel(-1) clears the selection as in Qt.
 */
#include "ui/settings/ComboBoxItems.h"

#include <QComboBox>

namespace velunor {

int ComboBoxItems::GetCount() const { return combo_.count(); }

void ComboBoxItems::ResetContent() { combo_.clear(); }

void ComboBoxItems::AddString(const std::string& text) { combo_.addItem(QString::fromStdString(text)); }

void ComboBoxItems::InsertString(int index, const std::string& text)
{
    combo_.insertItem(index, QString::fromStdString(text));
}

void ComboBoxItems::DeleteString(int index) { combo_.removeItem(index); }

void ComboBoxItems::SetCurSel(int index) { combo_.setCurrentIndex(index); }

}  // namespace velunor
