// Test main: one QApplication for the whole program, created after GoogleTest has parsed its
// flags, on the offscreen platform (one desktop-sized screen) unless the caller chose another,
// with a fixed locale.
#include <QApplication>
#include <QLocale>

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    setenv("QT_QPA_PLATFORM", VELUNOR_OFFSCREEN_PLATFORM, 0);
    setenv("LC_ALL", "C.UTF-8", 1);
    std::setlocale(LC_ALL, "C.UTF-8");
    QLocale::setDefault(QLocale::c());
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
