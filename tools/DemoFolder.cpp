/*
 * Builds the demo folder in one run, passing a single DemoOutput through the shared data makers
 * and then through MakeFighter for each style. That object gathers the written paths and the error
 * text, which become the result. The steps return no status, so a failure in one does not keep the
 * next from running.
 */
#include "tools/DemoFolder.h"

#include <cstdio>

#include "fighterdata/GameFile.h"
#include "fighterdata/GameFileWriter.h"
#include "fighterdata/WorkFile.h"
#include "tools/BmpWriter.h"
#include "tools/DataFiles.h"
#include "tools/DemoOutput.h"
#include "tools/FighterArt.h"
#include "tools/FighterDesign.h"
#include "tools/FighterSounds.h"

namespace demo {

namespace {

// The name is appended as it stands, so the folder must already end in a separator. Picture 7
// becomes "bmp\gpc007.bmp".
std::string Numbered(const std::string& folder, const char* pattern, int n) {
    char name[32];
    std::snprintf(name, sizeof name, pattern, n);
    return folder + name;
}

void MakeFighter(DemoOutput& out, const FighterStyle& style) {
    const std::string folder = FighterFolder(style);
    // The loop number is both the picture drawn and the number in the file name, so reordering the
    // P_ values renames files.
    for (int p = 0; p < P_COUNT; ++p) {
        out.Put(Numbered(folder, "bmp\\gpc%03d.bmp", p), EncodeBmp(FighterPicture(style, p)));
    }
    for (int n = 0; n < S_COUNT; ++n) {
        out.Put(Numbered(folder, "wav\\snd%03d.wav", n), FighterSound(style, n).EncodeWave());
    }
    out.Put(folder + "bmp\\face.bmp", EncodeBmp(FacePicture(style)));
    out.Put(folder + "bmp\\name.bmp", EncodeBmp(NamePicture(style)));
    out.Put(folder + "bmp\\image.bmp", EncodeBmp(ImagePicture(style)));
    out.Put(folder + "bmp\\exp.bmp", EncodeBmp(ExplanationPicture(style)));
    out.Put(folder + "bmp\\win.bmp", EncodeBmp(WinPicture(style)));
    out.Put(folder + "wav\\win.wav", WinVoice(style).EncodeWave());

    const std::unique_ptr<CNadriDoc> doc = BuildFighterDocument(style);
    const std::string gameFile = folder + "SetUp.kyv";
    const std::filesystem::path gamePath = out.Prepare(gameFile);
    // An empty path means Prepare has already recorded the error.
    if (gamePath.empty()) return;
    // A failure here also skips the work file.
    if (!fighterdata::WriteGameFile(*doc, gamePath.string()))
        return out.Fail("cannot write " + gamePath.string());
    out.Written(gameFile);
    // The work file, so the fighter can be opened in the editor.
    const std::string workFile = folder + style.folder + ".nrd";
    const std::filesystem::path workPath = out.Prepare(workFile);
    if (workPath.empty()) return;
    if (fighterdata::SaveWorkFile(*doc, workPath.string()) != fighterdata::WorkFileStatus::OK) {
        return out.Fail("cannot write " + workPath.string());
    }
    out.Written(workFile);
}

}  // namespace

DemoResult MakeDemoFolder(const std::filesystem::path& root) {
    DemoOutput out(root);
    MakeDataPictures(out);
    MakeFonts(out);
    MakeStages(out);
    MakeDataSounds(out);
    for (const FighterStyle& style : FIGHTER_STYLES) MakeFighter(out, style);
    // The list can hold files even when ok is false.
    return {out.Ok(), out.Error(), out.Files()};
}

}  // namespace demo
