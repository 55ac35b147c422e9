// The metafile calls: an HMETAFILE is the global-memory handle of the metafile's
// bytes, so creating one from bits is a check of the header and deleting one
// frees the block. Playback walks the records under a PlaySession.
#include <algorithm>
#include <vector>

#include "gdi/metafile/global_bytes.h"
#include "gdi/metafile/player.h"
#include "kernel/kernel.h"

namespace metafile {

namespace {

std::vector<PlaySession*>& sessions() {
    static std::vector<PlaySession*> list;
    return list;
}

// Runs every record; `visit` returns false to stop. False for a metafile that
// stopped at a bad record or had no end record.
template <class Visit>
bool walk_records(std::span<uint8_t> bytes, Visit visit) {
    RecordReader reader(bytes, header_offset(bytes) + kHeaderBytes);
    Record record;
    for (;;) {
        NextRecord next = reader.next(record);
        if (next == NextRecord::end) return true;
        if (next == NextRecord::bad) return false;
        if (!visit(record)) return false;
    }
}

BOOL run(HDC dc, HMETAFILE metafile, MFENUMPROC proc, LPARAM data) {
    LockedBytes bits(metafile);
    auto header = read_header(bits.bytes());
    if (!header) return FALSE;
    std::vector<HGDIOBJ> slots(std::max<size_t>(header->objects, 1), 0);
    auto* table = reinterpret_cast<HANDLETABLE*>(slots.data());
    PlayTarget target{dc, table, header->objects};
    PlaySession session(dc, table, header->objects);
    return walk_records(bits.bytes(), [&](const Record& r) {
        if (!proc) return play_record(target, r.function, Params(r.params));
        auto* record = reinterpret_cast<METARECORD*>(bits.bytes().data() + r.offset);
        return proc(dc, table, record, int(header->objects), data) != 0;
    });
}

}  // namespace

PlaySession::PlaySession(HDC dc, HANDLETABLE* table, UINT objects)
    : dc_(dc),
      table_(table),
      objects_(objects),
      pen_(GetCurrentObject(dc, OBJ_PEN)),
      brush_(GetCurrentObject(dc, OBJ_BRUSH)),
      font_(GetCurrentObject(dc, OBJ_FONT)),
      palette_(GetCurrentObject(dc, OBJ_PAL)) {
    sessions().push_back(this);
}

PlaySession::~PlaySession() {
    for (HGDIOBJ original : {pen_, brush_, font_})
        if (original) SelectObject(dc_, original);
    if (palette_) SelectPalette(dc_, palette_, FALSE);
    HGDIOBJ* slots = &table_->objectHandle[0];
    for (UINT i = 0; i < objects_; ++i)
        if (slots[i]) deferred_.push_back(slots[i]);
    for (HGDIOBJ object : deferred_)
        if (!is_stand_in(object)) DeleteObject(object);
    sessions().pop_back();
}

PlaySession* PlaySession::active(HDC dc) {
    for (auto it = sessions().rbegin(); it != sessions().rend(); ++it)
        if ((*it)->dc_ == dc) return *it;
    return nullptr;
}

}  // namespace metafile

using namespace metafile;

HMETAFILE SetMetaFileBits(HGLOBAL bits) {
    LockedBytes locked(bits);
    return read_header(locked.bytes()) ? bits : 0;
}

HMETAFILE SetMetaFileBitsBetter(HGLOBAL bits) { return SetMetaFileBits(bits); }

HGLOBAL GetMetaFileBits(HMETAFILE metafile) { return metafile; }

BOOL DeleteMetaFile(HMETAFILE metafile) { return metafile && GlobalFree(metafile) == 0; }

BOOL PlayMetaFile(HDC dc, HMETAFILE metafile) {
    int saved = SaveDC(dc);
    BOOL ok = run(dc, metafile, nullptr, 0);
    if (saved) RestoreDC(dc, saved);
    return ok;
}

BOOL EnumMetaFile(HDC dc, HMETAFILE metafile, MFENUMPROC proc, LPARAM data) {
    return proc ? run(dc, metafile, proc, data) : FALSE;
}

void PlayMetaFileRecord(HDC dc, HANDLETABLE* table, METARECORD* record, UINT objects) {
    if (!record || record->rdSize < kRecordHeaderWords) return;
    const auto* bytes = reinterpret_cast<const uint8_t*>(record);
    size_t params = size_t(record->rdSize) * 2 - kRecordHeaderBytes;
    play_record({dc, table, objects}, record->rdFunction, Params({bytes + kRecordHeaderBytes, params}));
}
