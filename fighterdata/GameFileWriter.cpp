/*
 * Turns the editor's document into the tagged record stream of a game file. GameFileBytes builds
 * the whole stream in memory, and the helpers before it append one group of records each, parents
 * ahead of what attaches to them. WriteGameFile hands the finished bytes to ReplaceFile. A slot
 * below a bounded count is dereferenced unchecked, so the document must hold a record there.
 */
#include <algorithm>

#include "fighterdata/ByteIO.h"
#include "fighterdata/GameFileWriter.h"
#include "fighterdata/NadriDoc.h"
#include "fighterdata/ReplaceFile.h"

namespace fighterdata {

namespace {

// The clamp keeps slot indexes inside the document's tables: a count of -1 becomes 0 and writes
// nothing, and one above the limit stops at the limit.
int Bounded(int32_t count, int limit) {
    return std::clamp<int32_t>(count, 0, limit);
}

void WriteActions(const CNadriDoc& doc, ByteWriter& out) {
    for (int a = 0; a < Bounded(doc.m_nActionCount, MAX_ACTIONS); ++a) {
        out.Int(TAG_ACTION);
        out.Raw(*doc.m_pAction[a]);
        for (int f = 0; f < Bounded(doc.m_nFrameCount[a], MAX_FRAMES); ++f) {
            out.Int(TAG_FRAME);
            out.Raw(*doc.m_pFrame[a][f]);
        }
    }
}

void WriteCommands(const CNadriDoc& doc, int characters, ByteWriter& out) {
    for (int c = 0; c < characters; ++c) {
        // The tag goes out even for a character with no commands; the reader pairs lists with
        // characters by position, so a gap would hand the next character's commands to this one.
        out.Int(TAG_COMMAND_LIST);
        for (int k = 0; k < Bounded(doc.m_nCommandCount[c], MAX_COMMANDS); ++k) {
            out.Int(TAG_COMMAND);
            out.Raw(*doc.m_pCommand[c][k]);
            for (int s = 0; s < Bounded(doc.m_nStepCount[c][k], MAX_STEPS); ++s) {
                out.Int(TAG_STEP);
                out.Raw(*doc.m_pStep[c][k][s]);
            }
        }
    }
}

// The blocks' and patterns' child counts and slots are written as 0.
void WriteComputerPlay(const CNadriDoc& doc, int characters, ByteWriter& out) {
    for (int c = 0; c < characters; ++c) {
        // Cleared on a copy, since the document is const and keeps its own values.
        CCpuSettings block = doc.m_CpuSettings[c];
        block.ClearBookkeeping();
        out.Int(TAG_CPU_SETTINGS);
        out.Raw(block);
        for (int p = 0; p < Bounded(doc.m_nCpuPatternCount[c], MAX_CPU_PATTERNS); ++p) {
            CCpuPattern pattern = *doc.m_pCpuPattern[c][p];
            pattern.ClearBookkeeping();
            out.Int(TAG_CPU_PATTERN);
            out.Raw(pattern);
            for (int i = 0; i < Bounded(doc.m_nCpuItemCount[c][p], MAX_CPU_ITEMS); ++i) {
                out.Int(TAG_CPU_ITEM);
                out.Raw(*doc.m_pCpuItem[c][p][i]);
            }
        }
    }
}

}  // namespace

std::string GameFileBytes(const CNadriDoc& doc) {
    ByteWriter out;
    const int characters = Bounded(doc.m_nCharacterCount, MAX_CHARACTERS);
    out.Int(TAG_BASIC);
    out.Raw(doc.m_Basic);
    for (int c = 0; c < characters; ++c) {
        out.Int(TAG_CHARACTER);
        out.Raw(*doc.m_pCharacter[c]);
    }
    for (int i = 0; i < Bounded(doc.m_nCounterCount, MAX_COUNTERS); ++i) {
        out.Int(TAG_COUNTER);
        out.Raw(*doc.m_pCounter[i]);
    }
    WriteActions(doc, out);
    WriteCommands(doc, characters, out);
    for (int i = 0; i < Bounded(doc.m_nStatusObjectCount, MAX_STATUS_OBJECTS); ++i) {
        out.Int(TAG_OBJECT);
        out.Raw(*doc.m_pStatusObject[i]);
    }
    WriteComputerPlay(doc, characters, out);
    // TAG_END and TAG_BASIC are both 0; the reader tells them apart by position, the first tag
    // being the basic one.
    out.Int(TAG_END);
    return out.Take();
}

// Guard: the file is written beside the target and renamed over it, and a
// failure is reported; writing in place would have destroyed the previous game
// file on a failed write and told the user nothing.
bool WriteGameFile(const CNadriDoc& doc, const std::string& path) {
    return ReplaceFile(path, GameFileBytes(doc));
}

}  // namespace fighterdata
