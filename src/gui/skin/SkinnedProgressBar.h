#pragma once
// The main window's progress bar: a trough picture with a bar picture (or the alternate, red
// warning bar) revealed from the left as the position grows.
#include "artwork/BitmapTable.h"

#include <QColor>
#include <QImage>
#include <QWidget>

#include <optional>

namespace velunor {

class SkinnedProgressBar : public QWidget {
    Q_OBJECT
public:
    explicit SkinnedProgressBar(QWidget* parent = nullptr);

    // Loads the trough and the bar (stopping at the first failure, which returns false) and the
    // alternate bar when there is one; sizes the control to the trough and shows it.
    bool setSkin(Bitmap background, Bitmap bar, std::optional<Bitmap> alternateBar, const QColor& transparent);
    bool setSkin(const QImage& background, const QImage& bar, const QImage& alternateBar,
                 const QColor& transparent);
    void useAlternateBar(bool use);
    bool usesAlternateBar() const { return useAlternate_; }

    // Range and value as QProgressBar keeps them (default 0 to 100).
    void setRange(int lower, int upper);
    int minimum() const { return lower_; }
    int maximum() const { return upper_; }
    void setValue(int value);
    int value() const { return position_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct SkinBitmaps {
        Bitmap background;
        Bitmap bar;
        std::optional<Bitmap> alternateBar;
    };
    struct Pictures {
        QImage background;
        QImage bar;
        QImage alternateBar;
    };
    // Drawn for the screen the bar is on; the bar only with a background, the alternate only with a bar.
    Pictures loadPictures(const SkinBitmaps& bitmaps) const;
    bool setSkin(const Pictures& pictures, const QColor& transparent);
    // Keys the bars; size and visibility stay.
    void adoptPictures(const Pictures& pictures);

    std::optional<SkinBitmaps> bitmaps_;  // none: given as pictures
    QColor transparent_;
    QImage background_;
    QImage bar_;           // colour-keyed
    QImage alternateBar_;  // colour-keyed, may be null
    bool useAlternate_ = false;
    int lower_ = 0;
    int upper_ = 100;
    int position_ = 0;
};

}  // namespace velunor
