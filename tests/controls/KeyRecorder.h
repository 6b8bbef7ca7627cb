#pragma once
// Records the keys pressed that reach a window after its controls passed them on (modifier keys
// left out).
#include <QEvent>
#include <QKeyEvent>
#include <QObject>

#include <vector>

namespace velunor::test {

class KeyRecorder final : public QObject {
public:
    explicit KeyRecorder(QObject& window) : window_(window) { window_.installEventFilter(this); }
    const std::vector<int>& keys() const { return keys_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != &window_ || event->type() != QEvent::KeyPress)
            return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Shift && key != Qt::Key_Control && key != Qt::Key_Alt && key != Qt::Key_Meta)
            keys_.push_back(key);
        return false;
    }

private:
    QObject& window_;
    std::vector<int> keys_;
};

}  // namespace velunor::test
