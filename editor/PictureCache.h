#pragma once
// The fighter's numbered pictures as the previews read them: folder\Bmp\GpcNNN.bmp
// through the game's own bitmap reader, the last one read kept.

#include <QImage>
#include <string>

namespace nadri {

// "Gpc007.bmp" for picture 7: the number at least three digits wide.
std::string PictureFileName(int number);

class PictureCache {
  public:
    // Reads picture `number` of the data folder. True when the file was read
    // whole; only then does it replace the kept picture. A file that is
    // missing or damaged leaves the kept picture as it was.
    bool Read(const std::string& folderText, int number);
    // The last picture read whole (a null image before the first).
    const QImage& Picture() const { return picture_; }

  private:
    QImage picture_;
};

}  // namespace nadri
