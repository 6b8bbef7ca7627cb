#pragma once
// The few item operations of a combo box that plain logic needs; widgets adapt their own combo.
#include <string>

namespace velunor {

class IComboItems {
public:
    virtual ~IComboItems() = default;
    virtual int count() const = 0;
    virtual void clear() = 0;
    virtual void addItem(const std::string& text) = 0;                // appended at the end
    virtual void insertItem(int index, const std::string& text) = 0;  // before the item at index
    virtual void removeItem(int index) = 0;
    virtual void setCurrentIndex(int index) = 0;
};

}  // namespace velunor
