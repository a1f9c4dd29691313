#include "editor/PictureCache.h"

#include <cstdio>

#include "compat/display/bmp.h"
#include "editor/DataFolder.h"

namespace nadri {

std::string PictureFileName(int number) {
    char name[32];
    std::snprintf(name, sizeof name, "Gpc%03d.bmp", number);
    return name;
}

bool PictureCache::Read(const std::string& folderText, int number) {
    const auto file = FindDataFile(folderText, "Bmp", PictureFileName(number));
    if (!file) return false;
    // Guard: the reader checks every size and offset against the file's bytes,
    // so a damaged picture is refused as a whole and drawn as missing.
    const auto decoded = compat::display::ReadBmpFileColors(*file);
    if (!decoded) return false;
    QImage picture(decoded->width, decoded->height, QImage::Format_RGB32);
    for (int y = 0; y < decoded->height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < decoded->width; ++x) {
            const compat::display::ColorRef c = decoded->At(x, y);
            row[x] = qRgb(compat::display::RedOf(c), compat::display::GreenOf(c), compat::display::BlueOf(c));
        }
    }
    picture_ = std::move(picture);
    return true;
}

}  // namespace nadri
