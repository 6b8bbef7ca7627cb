#pragma once
// The about box: a small dark panel in the program's style with the program's icon, its name
// and version, and an OK button in the program's language. Run modally from the main window.
#include <QDialog>
#include <QImage>

namespace velunor {

class CMyBitmapButton;

class CAboutDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kEnglishOkSkinId = 177;
    static constexpr int kChineseOkSkinId = 175;

    // `language`: 1 Chinese, anything else English.
    explicit CAboutDlg(int language, QWidget* parent = nullptr);

    CMyBitmapButton* OkButton() const { return okButton_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void DrawPanel(QPainter& painter) const;
    void DrawIcon(QPainter& painter) const;
    void DrawTitle(QPainter& painter) const;

    QImage icon_;
    CMyBitmapButton* okButton_;
};

}  // namespace velunor
