#pragma once
// The faces the program's texts ask for: "Arial" and "黑体". Font files beside the program are
// added once; otherwise the faces fall back through fontconfig, with the Chinese face mapped
// to an installed CJK face (outside a Chinese locale fontconfig would not find one).
namespace velunor {

void addApplicationFonts();

}  // namespace velunor
