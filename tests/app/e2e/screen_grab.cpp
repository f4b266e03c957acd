// SPDX-License-Identifier: GPL-3.0-or-later
// Saves the whole X screen named by DISPLAY as a PNG image: screen_grab <file.png>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <cstdio>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "xcb");
    QGuiApplication app(argc, argv);
    if (argc != 2 || QGuiApplication::primaryScreen() == nullptr) {
        std::fprintf(stderr, "usage: screen_grab <file.png>, with DISPLAY set\n");
        return 2;
    }
    const QPixmap screen = QGuiApplication::primaryScreen()->grabWindow(0);
    return !screen.isNull() && screen.save(QString::fromLocal8Bit(argv[1]), "PNG") ? 0 : 1;
}
