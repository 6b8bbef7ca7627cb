#pragma once
// Every bitmap the program loads, by resource id and name, with the function that draws it.
#include <QImage>
#include <QSize>
#include <QString>

#include <functional>
#include <vector>

namespace skingen {

struct Artwork {
    int id;            // the resource is ":/bitmaps/<id>.png"
    const char* name;  // what the program calls it: Bitmap::<name>
    QSize size;        // logical (1x) pixels, all frames side by side
    int frames;        // equal frames side by side; 1 for a plain picture
    int twin;          // id of the same picture in the other language; 0: none
    QString title;  // what the picture is, for the contact sheet
    std::function<QImage()> draw;
    // False for a picture drawn once at its own pixel size, whatever the art scale (the icon).
    bool drawnPerScale = true;
};

using Catalogue = std::vector<Artwork>;

// Each window's artwork adds its bitmaps.
void AddMainWindowArt(Catalogue& catalogue);
void AddMainButtonArt(Catalogue& catalogue);
void AddProgressArt(Catalogue& catalogue);
void AddSignalPanelArt(Catalogue& catalogue);
void AddClockDialArt(Catalogue& catalogue);
void AddPromptArt(Catalogue& catalogue);
void AddSettingsDialogArt(Catalogue& catalogue);
void AddSettingsPageArt(Catalogue& catalogue);
void AddFormControlArt(Catalogue& catalogue);
void AddWelcomeArt(Catalogue& catalogue);
void AddHelpArt(Catalogue& catalogue);
void AddIconArt(Catalogue& catalogue);

// All of them, sorted by id.
Catalogue FullCatalogue();

}  // namespace skingen
