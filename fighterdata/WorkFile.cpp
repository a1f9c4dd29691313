#include "fighterdata/WorkFile.h"

#include <cstddef>
#include <memory>
#include <new>

#include "compat/text/text.h"
#include "fighterdata/ByteIO.h"
#include "fighterdata/NadriDoc.h"
#include "fighterdata/ReplaceFile.h"

namespace fighterdata {
namespace {

// String lengths: one byte below 255; else 0xFF and 16 bits below 0xFFFE; else
// 0xFF, 0xFFFF and 32 bits.
void WriteLength(ByteWriter& out, size_t length) {
    if (length < 0xFF) {
        out.Byte(static_cast<uint8_t>(length));
    } else if (length < 0xFFFE) {
        out.Byte(0xFF);
        out.U16(static_cast<uint16_t>(length));
    } else {
        out.Byte(0xFF);
        out.U16(0xFFFF);
        out.U32(static_cast<uint32_t>(length));
    }
}

bool ReadLength(ByteReader& in, size_t& length) {
    uint8_t byte;
    if (!in.Byte(byte)) return false;
    if (byte < 0xFF) {
        length = byte;
        return true;
    }
    uint16_t word;
    if (!in.U16(word)) return false;
    if (word < 0xFFFE) {
        length = word;
        return true;
    }
    uint32_t dword;
    if (word != 0xFFFF || !in.U32(dword)) return false;
    length = dword;
    return true;
}

class Writer {
  public:
    Writer() = default;
    explicit Writer(ByteSink* sink) : out_(sink) {}

    bool String(const std::string& utf8) {
        std::optional<std::string> bytes = compat::text::Utf8ToCp932(utf8);
        if (!bytes || bytes->size() > UINT32_MAX) return false;
        WriteLength(out_, bytes->size());
        out_.Bytes(*bytes);
        return true;
    }
    template <typename T, size_t N>
    bool Strings(const T (&names)[N]) {
        for (const std::string& name : names)
            if (!String(name)) return false;
        return true;
    }
    template <size_t N>
    void Ints(const int (&values)[N]) {
        for (int v : values) out_.Int(v);
    }
    void Int(int v) { out_.Int(v); }
    template <typename Record>
    void Raw(const Record& record) {
        out_.Raw(record);
    }
    std::string Take() { return out_.Take(); }
    bool Finish() { return out_.Finish(); }

  private:
    ByteWriter out_;
};

bool WriteDocument(const CNadriDoc& d, Writer& w) {
    if (!w.String(std::string(WORK_FILE_HEADER)) || !w.String(d.m_strFolder)) return false;
    w.Raw(d.m_Basic);
    w.Int(d.m_nCharacterCount);
    if (!w.Strings(d.m_strCharacterName)) return false;
    for (int c = 0; c < d.m_nCharacterCount; ++c) w.Raw(*d.m_pCharacter[c]);

    w.Int(d.m_nCounterCount);
    if (!w.Strings(d.m_strCounterName)) return false;
    for (int i = 0; i < d.m_nCounterCount; ++i) w.Raw(*d.m_pCounter[i]);

    w.Int(d.m_nActionCount);
    if (!w.Strings(d.m_strActionName)) return false;
    w.Ints(d.m_nFrameCount);
    for (int a = 0; a < d.m_nActionCount; ++a) {
        w.Raw(*d.m_pAction[a]);
        for (int f = 0; f < d.m_nFrameCount[a]; ++f) w.Raw(*d.m_pFrame[a][f]);
    }

    w.Ints(d.m_nCommandCount);
    for (const auto& names : d.m_strCommandName)
        if (!w.Strings(names)) return false;
    for (const auto& counts : d.m_nStepCount) w.Ints(counts);
    for (int c = 0; c < d.m_nCharacterCount; ++c) {
        for (int k = 0; k < d.m_nCommandCount[c]; ++k) {
            w.Raw(*d.m_pCommand[c][k]);
            for (int s = 0; s < d.m_nStepCount[c][k]; ++s) w.Raw(*d.m_pStep[c][k][s]);
        }
    }

    w.Int(d.m_nStatusObjectCount);
    for (int i = 0; i < d.m_nStatusObjectCount; ++i) w.Raw(*d.m_pStatusObject[i]);

    // The child counts and slots of blocks and patterns are written as 0.
    for (CCpuSettings block : d.m_CpuSettings) {
        block.ClearBookkeeping();
        w.Raw(block);
    }
    w.Ints(d.m_nCpuPatternCount);
    for (const auto& counts : d.m_nCpuItemCount) w.Ints(counts);
    for (const auto& names : d.m_strCpuPatternName)
        if (!w.Strings(names)) return false;
    for (int c = 0; c < MAX_CHARACTERS; ++c) {
        for (int p = 0; p < d.m_nCpuPatternCount[c]; ++p) {
            CCpuPattern pattern = *d.m_pCpuPattern[c][p];
            pattern.ClearBookkeeping();
            w.Raw(pattern);
            for (int i = 0; i < d.m_nCpuItemCount[c][p]; ++i) w.Raw(*d.m_pCpuItem[c][p][i]);
        }
    }
    return true;
}

// Reads into a fresh document; every count is checked against its limit and
// against its parent before anything relies on it.
// Guard: a count below 0 or above its limit, a string longer than the bytes
// left or a child count under an unused parent refuses the file; taken as
// stored they would have written beyond the document's tables.
class Reader {
  public:
    Reader(std::string_view bytes, CNadriDoc& doc) : in_(bytes), doc_(doc) {}
    Reader(ByteSource* source, CNadriDoc& doc) : in_(source), doc_(doc) {}

    // The first string is read whole, as every string is: one that is not the
    // header is another kind of file, one the file is too short for a read
    // error.
    // Guard: a first string of another length is passed over a window at a
    // time, never held, so a file claiming gigabytes costs no memory.
    WorkFileStatus Header(std::string_view expected) {
        size_t length;
        if (!ReadLength(in_, length)) return WorkFileStatus::READ_ERROR;
        if (length != expected.size())
            return in_.Discard(length) ? WorkFileStatus::NOT_NADRI_FILE : WorkFileStatus::READ_ERROR;
        std::string_view bytes;
        if (!in_.Bytes(length, bytes)) return WorkFileStatus::READ_ERROR;
        return bytes == expected ? WorkFileStatus::OK : WorkFileStatus::NOT_NADRI_FILE;
    }

    bool RawString(std::string_view& bytes) {
        size_t length;
        return ReadLength(in_, length) && in_.Bytes(length, bytes);
    }
    bool String(std::string& utf8) {
        std::string_view bytes;
        if (!RawString(bytes)) return false;
        std::optional<std::string> text = compat::text::Cp932ToUtf8(bytes);
        if (!text) return false;
        utf8 = std::move(*text);
        return true;
    }
    template <size_t N>
    bool Strings(std::string (&names)[N]) {
        for (std::string& name : names)
            if (!String(name)) return false;
        return true;
    }
    bool Count(int& value, int limit) { return in_.Int(value) && value >= 0 && value <= limit; }
    template <size_t N>
    bool Counts(int (&values)[N], int limit) {
        for (int& v : values)
            if (!Count(v, limit)) return false;
        return true;
    }
    // The stored bytes make up the whole record, so the editor's defaults it
    // would first be given are left out: records are read straight into the
    // document's arena.
    template <typename Record, size_t N>
    bool Records(std::array<RecordPtr<Record>, N>& slots, int count) {
        if (count == 0) return true;
        auto* at = static_cast<std::byte*>(doc_.RecordSpace(sizeof(Record) * static_cast<size_t>(count)));
        if (!in_.RawInto(at, sizeof(Record) * static_cast<size_t>(count))) return false;
        for (int i = 0; i < count; ++i) slots[i] = RecordPtr<Record>(At<Record>(at, i));
        return true;
    }
    // `count` parents, each followed by its children(i) children, as the file
    // holds them: read straight into the arena as many whole families at a time
    // as its block has room for (so a file that claims more than it holds is
    // refused before much is taken), and handed to place(i, parent, children).
    template <typename Parent, typename Child, typename Children, typename Place>
    bool Families(int count, Children children, Place place) {
        static_assert(sizeof(Parent) % alignof(Child) == 0 && sizeof(Child) % alignof(Parent) == 0);
        for (int i = 0; i < count;) {
            const size_t room = doc_.RecordRoom();
            size_t bytes = 0;
            int end = i;
            while (end < count) {
                const size_t family = sizeof(Parent) + sizeof(Child) * static_cast<size_t>(children(end));
                if (end > i && bytes + family > room) break;
                bytes += family;
                ++end;
            }
            auto* at = static_cast<std::byte*>(doc_.RecordSpace(bytes));
            if (!in_.RawInto(at, bytes)) return false;
            for (; i < end; ++i) {
                Parent* parent = At<Parent>(at, 0);
                at += sizeof(Parent);
                place(i, parent, At<Child>(at, 0));
                at += sizeof(Child) * static_cast<size_t>(children(i));
            }
        }
        return true;
    }
    template <typename Record>
    bool Raw(Record& record) {
        return in_.Raw(record);
    }

  private:
    // Record i of a run read into the arena.
    template <typename Record>
    static Record* At(std::byte* run, int i) {
        static_assert(std::is_trivially_copyable_v<Record> && std::is_trivially_destructible_v<Record>);
        return std::launder(reinterpret_cast<Record*>(run)) + i;
    }

    ByteReader in_;
    CNadriDoc& doc_;
};

// Children counted under a parent slot that is not in use would be stored
// nowhere: such a file is not the editor's.
template <size_t N>
bool NoneBeyond(const int (&counts)[N], int used) {
    for (size_t i = static_cast<size_t>(used); i < N; ++i)
        if (counts[i] != 0) return false;
    return true;
}

WorkFileStatus ReadDocument(Reader& r, CNadriDoc& d) {
    const auto bad = WorkFileStatus::READ_ERROR;
    if (!r.String(d.m_strFolder) || !r.Raw(d.m_Basic)) return bad;

    if (!r.Count(d.m_nCharacterCount, MAX_CHARACTERS) || !r.Strings(d.m_strCharacterName) ||
        !r.Records(d.m_pCharacter, d.m_nCharacterCount))
        return bad;

    if (!r.Count(d.m_nCounterCount, MAX_COUNTERS) || !r.Strings(d.m_strCounterName) ||
        !r.Records(d.m_pCounter, d.m_nCounterCount))
        return bad;

    if (!r.Count(d.m_nActionCount, MAX_ACTIONS) || !r.Strings(d.m_strActionName) ||
        !r.Counts(d.m_nFrameCount, MAX_FRAMES) || !NoneBeyond(d.m_nFrameCount, d.m_nActionCount))
        return bad;
    if (!r.Families<CAction, CActionFrame>(
            d.m_nActionCount, [&](int a) { return d.m_nFrameCount[a]; },
            [&](int a, CAction* action, CActionFrame* frames) {
                d.m_pAction[a] = RecordPtr<CAction>(action);
                for (int f = 0; f < d.m_nFrameCount[a]; ++f)
                    d.m_pFrame[a][f] = RecordPtr<CActionFrame>(frames + f);
            }))
        return bad;

    if (!r.Counts(d.m_nCommandCount, MAX_COMMANDS) || !NoneBeyond(d.m_nCommandCount, d.m_nCharacterCount))
        return bad;
    for (auto& names : d.m_strCommandName)
        if (!r.Strings(names)) return bad;
    for (int c = 0; c < MAX_CHARACTERS; ++c)
        if (!r.Counts(d.m_nStepCount[c], MAX_STEPS) || !NoneBeyond(d.m_nStepCount[c], d.m_nCommandCount[c]))
            return bad;
    for (int c = 0; c < d.m_nCharacterCount; ++c) {
        if (!r.Families<CCommand, CCommandStep>(
                d.m_nCommandCount[c], [&](int k) { return d.m_nStepCount[c][k]; },
                [&](int k, CCommand* command, CCommandStep* steps) {
                    d.m_pCommand[c][k] = RecordPtr<CCommand>(command);
                    for (int s = 0; s < d.m_nStepCount[c][k]; ++s)
                        d.m_pStep[c][k][s] = RecordPtr<CCommandStep>(steps + s);
                }))
            return bad;
    }

    if (!r.Count(d.m_nStatusObjectCount, MAX_STATUS_OBJECTS) ||
        !r.Records(d.m_pStatusObject, d.m_nStatusObjectCount))
        return bad;

    for (CCpuSettings& block : d.m_CpuSettings) {
        if (!r.Raw(block)) return bad;
        block.ClearBookkeeping();  // the editor keeps no children in the block itself
    }
    if (!r.Counts(d.m_nCpuPatternCount, MAX_CPU_PATTERNS)) return bad;
    for (int c = 0; c < MAX_CHARACTERS; ++c)
        if (!r.Counts(d.m_nCpuItemCount[c], MAX_CPU_ITEMS) ||
            !NoneBeyond(d.m_nCpuItemCount[c], d.m_nCpuPatternCount[c]))
            return bad;
    for (auto& names : d.m_strCpuPatternName)
        if (!r.Strings(names)) return bad;
    for (int c = 0; c < MAX_CHARACTERS; ++c) {
        if (!r.Families<CCpuPattern, CCpuPatternItem>(
                d.m_nCpuPatternCount[c], [&](int p) { return d.m_nCpuItemCount[c][p]; },
                [&](int p, CCpuPattern* pattern, CCpuPatternItem* items) {
                    pattern->ClearBookkeeping();
                    d.m_pCpuPattern[c][p] = RecordPtr<CCpuPattern>(pattern);
                    for (int i = 0; i < d.m_nCpuItemCount[c][p]; ++i)
                        d.m_pCpuItem[c][p][i] = RecordPtr<CCpuPatternItem>(items + i);
                }))
            return bad;
    }
    return WorkFileStatus::OK;
}

}  // namespace

std::optional<std::string> WorkFileBytes(const CNadriDoc& document) {
    Writer writer;
    if (!WriteDocument(document, writer)) return std::nullopt;
    return writer.Take();
}

// Guard: the file is written beside the target and renamed over it, and a
// failure is reported; a failed save in place would have destroyed the previous
// file. A name CP932 cannot hold fails the save instead of being changed.
WorkFileStatus SaveWorkFile(const CNadriDoc& document, const std::string& path) {
    bool encodable = true;
    const bool written = ReplaceFileStreamed(path, [&](ByteSink& sink) {
        Writer writer(&sink);
        encodable = WriteDocument(document, writer);
        return encodable && writer.Finish();
    });
    if (!encodable) return WorkFileStatus::UNENCODABLE_TEXT;
    return written ? WorkFileStatus::OK : WorkFileStatus::CANNOT_WRITE;
}

namespace {

// A document just constructed is empty already and needs no clearing.
WorkFileStatus ParseWith(Reader& reader, CNadriDoc& fresh, bool justConstructed) {
    static const std::string HEADER_BYTES = *compat::text::Utf8ToCp932(WORK_FILE_HEADER);
    const WorkFileStatus header = reader.Header(HEADER_BYTES);
    if (header != WorkFileStatus::OK) return header;
    if (!justConstructed) fresh.ClearAll();
    return ReadDocument(reader, fresh);
}

}  // namespace

WorkFileStatus ParseWorkFile(std::string_view bytes, CNadriDoc& fresh) {
    Reader reader(bytes, fresh);
    return ParseWith(reader, fresh, false);
}

// Guard: the file is read into a fresh document that takes the open one's
// place only when the whole file was read; clearing first would have left a
// half-read document after a failure part way.
WorkFileStatus OpenWorkFile(CNadriDoc& document, const std::string& path) {
    FileSource file(path);
    if (!file.IsOpen()) return WorkFileStatus::CANNOT_OPEN;
    auto fresh = std::make_unique<CNadriDoc>();
    Reader reader(&file, *fresh);
    const WorkFileStatus status = ParseWith(reader, *fresh, true);
    if (file.Failed()) return WorkFileStatus::READ_ERROR;
    if (status != WorkFileStatus::OK) return status;
    fresh->m_strFilePath = document.m_strFilePath;
    document.Swap(*fresh);
    return WorkFileStatus::OK;
}

}  // namespace fighterdata
